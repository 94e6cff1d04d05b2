#include "platform/terminal/TerminalSession.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace gandelor::platform {

namespace {
// Mouse reports for every motion (1003) in SGR coordinates (1006); ncurses never asks for 1003.
constexpr std::string_view MouseOn = "\033[?1003h\033[?1006h";
// Off goes for every mode a terminal might have been left in.
constexpr std::string_view MouseOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
// Bracketed paste: pasted text arrives marked, so it is not taken for typed keys.
constexpr std::string_view PasteOn = "\033[?2004h";
constexpr std::string_view PasteOff = "\033[?2004l";

// What a signal handler or exit() needs for restoring, kept where no allocation is needed.
struct Restoring {
    volatile std::sig_atomic_t Active = 0;
    int Input = -1;
    int Output = -1;
    termios Saved{};
    std::array<char, 512> Bytes{};
    std::size_t Length = 0;
};
Restoring restoring;

void WriteAll(int descriptor, const char* bytes, std::size_t length) noexcept {
    while (length > 0) {
        const ssize_t written = write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a terminal that went away takes nothing more
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}
}  // namespace

TerminalSession::TerminalSession(int input, int output, const Terminfo& terminfo,
                                 std::string extraRestore)
    : start_(terminfo.Expand("smcup") + terminfo.Expand("smkx") + std::string(MouseOn) +
             std::string(PasteOn)) {
    if (restoring.Active) throw std::logic_error("the terminal is taken over already");
    if (!isatty(input) || !isatty(output))
        throw std::runtime_error("Ein- und Ausgabe m\x81ssen ein Terminal sein.");
    const std::string restore = std::string(MouseOff) + std::string(PasteOff) +
                                terminfo.Expand("rmkx") + terminfo.Expand("sgr0") +
                                terminfo.Expand("rmcup") + extraRestore;
    if (restore.size() > restoring.Bytes.size())
        throw std::logic_error("restoring sequence too long");
    std::memcpy(restoring.Bytes.data(), restore.data(), restore.size());
    restoring.Length = restore.size();
    restoring.Input = input;
    restoring.Output = output;
    if (!Take()) throw std::system_error(errno, std::generic_category(), "tcsetattr");
    static const bool registered = std::atexit(&TerminalSession::Restore) == 0;
    (void)registered;
}

bool TerminalSession::Take() {
    // The settings are read anew each time: what the shell or the user set while the program was
    // stopped is what its end gives back.
    termios saved{};
    if (tcgetattr(restoring.Input, &saved) != 0) return false;
    restoring.Saved = saved;
    termios raw = saved;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(restoring.Input, TCSANOW, &raw) != 0) return false;
    restoring.Active = 1;
    WriteAll(restoring.Output, start_.data(), start_.size());
    return true;
}

bool TerminalSession::TakeAgain() {
    // Stopped by SIGSTOP, the program never gave the terminal back, but the shell may have set
    // its own modes meanwhile: the same round as after a SIGTSTP.
    Restore();
    return Take();
}

TerminalSession::~TerminalSession() {
    Restore();
}

void TerminalSession::Restore() noexcept {
    if (!restoring.Active) return;
    restoring.Active = 0;
    WriteAll(restoring.Output, restoring.Bytes.data(), restoring.Length);
    tcsetattr(restoring.Input, TCSADRAIN, &restoring.Saved);
}

}  // namespace gandelor::platform
