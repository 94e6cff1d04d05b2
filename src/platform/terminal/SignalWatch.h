#pragma once
// The signals that concern the terminal, for as long as it is taken over:
//   every signal sent from outside whose default would end the program (SIGTERM, SIGHUP, SIGINT,
//   SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPWR, SIGXCPU, SIGIO, SIGSTKFLT
//   and the real-time signals)
//                    noted as a request to end; the program saves and ends in its own time
//   SIGTSTP          noted as a request to stop: the terminal is given back first (TakeStop)
//   SIGCONT          noted, so that the terminal is taken again and the screen sent whole
//   SIGWINCH         noted, so that the screen is sent again at the new size
//   SIGPIPE          ignored: a write to a reader that went away fails with EPIPE where it is
//                    made (a print command that quit), instead of ending the program
//   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP
//                    the program's own faults: its memory is not to be trusted for a save, so
//                    the terminal is restored at once and the signal takes its default course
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
    bool TakeResized();    // a SIGWINCH came since the last call
    bool TakeStop();       // a SIGTSTP came since the last call
    bool TakeContinued();  // a SIGCONT came since the last call

  private:
    int wakeRead_ = -1;
    sigset_t changed_{};  // the signals whose handling is to be put back
    std::array<struct sigaction, NSIG> previous_{};
};

}  // namespace gandelor::platform
