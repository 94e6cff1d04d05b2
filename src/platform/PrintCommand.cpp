#include "platform/PrintCommand.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

extern char** environ;

namespace gandelor::platform {

namespace {

using std::chrono::milliseconds;

// The commands that were still running when their job was handed over.
std::vector<pid_t> runningOn;

// An open descriptor, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }
    void Close() {
        if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    }

  private:
    int descriptor_;
};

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

// Starts the command in a process group of its own, reading from `input`, with every signal at
// its default and none blocked, as a shell would start it; -1 when it cannot be started.
pid_t Start(const std::string& command, int input) {
    // The command's own messages ("request id is ...") would land on the screen.
    std::string script = "exec >/dev/null 2>&1\n" + command;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    char shell[] = "/bin/sh";
    char option[] = "-c";
    char* arguments[] = {shell, option, script.data(), nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, shell, &actions, &attributes, arguments, environ) != 0) child = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Waits up to `patience` for the child's end: its status, or nothing while it runs on.
std::optional<int> Ending(pid_t child, milliseconds patience, const PrintWatch& watch) {
    const Descriptor ended(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
    if (ended.Get() >= 0) WaitWatched(ended.Get(), POLLIN, patience, watch);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status;
    runningOn.push_back(child);
    return std::nullopt;
}

}  // namespace

bool PipeToCommand(const std::string& command, std::string_view job, PrinterPatience patience,
                   const PrintWatch& watch) {
    ReapPrintCommands();
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    Descriptor reading(ends[0]);
    Descriptor writing(ends[1]);
    const SigpipeHeld held;
    const pid_t child = Start(command, reading.Get());
    if (child < 0) return false;
    reading.Close();
    fcntl(writing.Get(), F_SETFL, O_NONBLOCK);
    const bool written = WriteWatched(writing.Get(), job, patience.Stalled, watch);
    if (!written) kill(-child, SIGTERM);
    writing.Close();
    const auto status = Ending(child, written ? patience.CommandEnding : milliseconds(0),
                               written ? watch : PrintWatch{});
    if (!status) return written;
    return written && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

void ReapPrintCommands() {
    std::erase_if(runningOn, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace gandelor::platform
