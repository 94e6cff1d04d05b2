#pragma once
// The signals that concern the terminal, for as long as it is taken over:
//   SIGTERM, SIGHUP  noted as a request to end; the program ends in its own time (EndRequested)
//   SIGWINCH         noted, so that the screen is sent again at the new size
//   SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT
//                    the terminal is restored at once, then the signal takes its default course
// A noted signal also makes the wake descriptor readable, so that a poll() wakes up for it.
// One watch at a time; the previous handlers come back with its end.

#include <array>
#include <csignal>

namespace gandelor::platform {

class SignalWatch {
  public:
    // `restoreTerminal` runs inside a signal handler: it may only make async-signal-safe calls.
    explicit SignalWatch(void (*restoreTerminal)() noexcept);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    int WakeDescriptor() const { return wakeRead_; }
    void Drain();  // empties the wake descriptor

    bool EndRequested() const;
    bool TakeResized();  // a SIGWINCH came since the last call

  private:
    static constexpr std::array<int, 10> Watched = {SIGTERM, SIGHUP, SIGWINCH, SIGINT, SIGQUIT,
                                                    SIGSEGV, SIGBUS, SIGFPE,   SIGILL, SIGABRT};
    int wakeRead_ = -1;
    std::array<struct sigaction, Watched.size()> previous_{};
};

}  // namespace gandelor::platform
