#include "platform/terminal/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace gandelor::platform {

namespace {
volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t resized = 0;
int wakeWrite = -1;
void (*restore)() noexcept = nullptr;

void Wake() {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(wakeWrite, &byte, 1);
    errno = saved;
}

void NoteSignal(int signal) {
    if (signal == SIGWINCH)
        resized = 1;
    else
        endRequested = 1;
    Wake();
}

void RestoreAndDie(int signal) {
    restore();
    // The handler was installed to run once: on return the signal, blocked meanwhile, takes its
    // default course.
    raise(signal);
}
}  // namespace

SignalWatch::SignalWatch(void (*restoreTerminal)() noexcept) {
    if (restore != nullptr) throw std::logic_error("the terminal's signals are watched already");
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    wakeRead_ = pipeEnds[0];
    wakeWrite = pipeEnds[1];
    restore = restoreTerminal;
    endRequested = 0;
    resized = 0;
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        const int signal = Watched[i];
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        const bool noted = signal == SIGTERM || signal == SIGHUP || signal == SIGWINCH;
        action.sa_handler = noted ? NoteSignal : RestoreAndDie;
        action.sa_flags = noted ? SA_RESTART : SA_RESETHAND;
        sigaction(signal, &action, &previous_[i]);
    }
}

SignalWatch::~SignalWatch() {
    for (std::size_t i = 0; i < Watched.size(); ++i) sigaction(Watched[i], &previous_[i], nullptr);
    close(wakeRead_);
    close(wakeWrite);
    wakeWrite = -1;
    restore = nullptr;
}

void SignalWatch::Drain() {
    char bytes[64];
    while (read(wakeRead_, bytes, sizeof bytes) > 0) {
    }
}

bool SignalWatch::EndRequested() const {
    return endRequested != 0;
}

bool SignalWatch::TakeResized() {
    if (resized == 0) return false;
    resized = 0;
    return true;
}

}  // namespace gandelor::platform
