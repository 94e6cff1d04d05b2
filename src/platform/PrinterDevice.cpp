#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "platform/PrinterFile.h"

namespace gandelor::platform {

namespace {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AppendToFile(const std::string& path, std::string_view job, bool defaultFile) {
    const int descriptor =
        defaultFile ? OpenDefaultPrinterFile(path)
                    : open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    const bool written = WriteAll(descriptor, job);
    return close(descriptor) == 0 && written;
}

// A command that stops reading early must not end the program with SIGPIPE: the signal is held
// back while the job is handed over, and one it raised is taken away unseen.
class SigpipeHeld {
  public:
    SigpipeHeld() {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_);
    }
    ~SigpipeHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1 && sigismember(&previous_, SIGPIPE) == 0) {
            const timespec now{};
            while (sigtimedwait(&sigpipe_, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

  private:
    sigset_t sigpipe_{};
    sigset_t previous_{};
};

bool PipeToCommand(const std::string& command, std::string_view job) {
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    const SigpipeHeld held;
    // The command's own messages ("request id is ...") would land on the screen.
    const std::string quiet = "exec >/dev/null 2>&1\n" + command;
    FILE* pipe = popen(quiet.c_str(), "we");
    if (pipe == nullptr) return false;
    const bool written = WriteAll(fileno(pipe), job);
    const int status = pclose(pipe);
    return written && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PrinterDevice::PrinterDevice(std::string destination) : destination_(std::move(destination)) {}

PrinterDevice PrinterDevice::FromEnvironment() {
    const char* destination = std::getenv("GANDELOR_PRINTER");
    if (destination != nullptr && *destination != '\0') return PrinterDevice(destination);
    PrinterDevice printer{std::string(DefaultDestination)};
    printer.defaultFile_ = true;
    return printer;
}

bool PrinterDevice::Print(std::string_view job) const {
    if (destination_.starts_with('|')) return PipeToCommand(destination_.substr(1), job);
    return AppendToFile(destination_, job, defaultFile_);
}

}  // namespace gandelor::platform
