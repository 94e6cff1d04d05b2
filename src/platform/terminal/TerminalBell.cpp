/*
 * Builds the strings that ring the bell, with pitch and length set first on a Linux console.
 */
#include "platform/terminal/TerminalBell.h"

namespace gandelor::platform {

TerminalBell::TerminalBell(const Terminfo& terminfo)
    : bell_(terminfo.Expand("bel")), linuxConsole_(terminfo.Type().starts_with("linux")) {}

std::string TerminalBell::Ring(int hertz, int milliseconds) const {
    // 440 Hz for 200 ms gives ESC[10;440] ESC[11;200], then the bell.
    if (!linuxConsole_ || hertz <= 0 || milliseconds <= 0) return bell_;
    return "\033[10;" + std::to_string(hertz) + "]\033[11;" + std::to_string(milliseconds) + "]" +
           bell_;
}

std::string TerminalBell::Reset() const {
    return linuxConsole_ ? "\033[10]\033[11]" : "";
}

}  // namespace gandelor::platform
