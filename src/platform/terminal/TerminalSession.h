#pragma once
// The terminal taken over for the program's run: raw input (no echo, no line editing, and no
// signals from Ctrl-C or Ctrl-Z, which reach the program as keys), the alternate screen, the
// keypad's application mode, mouse reports for every motion in SGR form and bracketed paste. All of
// it is undone by the destructor, by exit() and, through Restore, by a fatal signal or before a
// stop; after a stop TakeAgain takes the terminal over anew.

#include <termios.h>

#include <string>

#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {

class TerminalSession {
  public:
    // `extraRestore` is sent on the way out as well (e.g. the bell's own settings).
    TerminalSession(int input, int output, const Terminfo& terminfo, std::string extraRestore);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Sends the restoring bytes and the saved settings, once; async-signal-safe, for the handlers
    // of fatal signals.
    static void Restore() noexcept;
    // After a stop: the terminal's settings as they are now are the ones to give back, and the
    // program's modes are set again; false when the terminal is gone. The screen's content is the
    // caller's to send.
    bool TakeAgain();

  private:
    bool Take();

    std::string start_;  // the program's modes, switched on
};

}  // namespace gandelor::platform
