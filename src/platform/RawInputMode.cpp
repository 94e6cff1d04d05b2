/*
 * Switches a terminal to raw key input and back. The saved mode lies in file variables shared by
 * the object and its signal handler, so only one object may live at a time.
 */
#include "platform/RawInputMode.h"

#include <unistd.h>

namespace gandelor::platform {

namespace {

// For the signal handler, which can reach nothing else.
int savedTerminal = -1;
struct termios savedMode {};

}  // namespace

RawInputMode::RawInputMode(int terminal) {
    if (::tcgetattr(terminal, &savedMode) != 0) return;
    // Set before the handlers go in, since they restore through it; while it is -1 the destructor
    // does nothing.
    savedTerminal = terminal;
    struct sigaction restore {};
    restore.sa_handler = &RestoreAndRaise;
    sigemptyset(&restore.sa_mask);
    for (std::size_t s = 0; s < FatalSignals.size(); ++s)
        ::sigaction(FatalSignals[s], &restore, &previousActions_[s]);

    struct termios raw = savedMode;
    // Without ISIG, Ctrl-C arrives as byte 3 and raises no signal; without ICRNL, Enter arrives as
    // 13, not 10.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(terminal, TCSANOW, &raw);
}

RawInputMode::~RawInputMode() {
    if (savedTerminal < 0) return;
    ::tcsetattr(savedTerminal, TCSANOW, &savedMode);
    for (std::size_t s = 0; s < FatalSignals.size(); ++s)
        ::sigaction(FatalSignals[s], &previousActions_[s], nullptr);
    savedTerminal = -1;
}

void RawInputMode::RestoreAndRaise(int signal) {
    ::tcsetattr(savedTerminal, TCSANOW, &savedMode);
    // With the default action back, the signal raised again ends the process as that signal would
    // have.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace gandelor::platform
