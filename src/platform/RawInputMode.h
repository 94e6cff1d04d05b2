#pragma once

#include <termios.h>

#include <array>
#include <csignal>

namespace gandelor::platform {

// Single key presses from a terminal, without echo and without line editing, while it lives.
// The terminal's own mode comes back on every way out, a fatal signal included.
class RawInputMode {
  public:
    explicit RawInputMode(int terminal);
    RawInputMode(const RawInputMode&) = delete;
    RawInputMode& operator=(const RawInputMode&) = delete;
    ~RawInputMode();

  private:
    static constexpr std::array<int, 4> FatalSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
    static void RestoreAndRaise(int signal);

    std::array<struct sigaction, FatalSignals.size()> previousActions_{};
};

}  // namespace gandelor::platform
