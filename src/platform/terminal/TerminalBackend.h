#pragma once
// The real machine: the platform on the terminal that the program runs in (standard input and
// output, its type from TERM). The 80 x 25 video memory is kept here; before every wait (a poll
// for a key, ReadKey, Delay) and at the end, the cells that changed are sent to the terminal in
// one write. Keys arrive as the PC's codes, the mouse feeds a mouse driver, the bell stands in
// for the speaker, print jobs go to the PrinterDevice.
//
// main installs it for the whole run:
//
//     platform::TerminalBackend terminal;  // takes the terminal over; throws if there is none
//     platform::InstallBackend(terminal);
//     try {
//         RunTheProgram();
//     } catch (const platform::EndRequested&) {
//         SaveWhatIsToBeSaved();           // SIGTERM, SIGHUP, ...: end in an orderly way
//     }
//     // the destructor gives the terminal back, as do exit(), fatal signals and a SIGTSTP
//
// Waiting never spins: a poll for a key that finds none shows the screen and sleeps in poll() for
// at most IdlePollMs, returning as soon as input arrives. A terminal smaller than 80 x 25 is asked
// to grow; while it stays too small a notice asks the user to enlarge it and the program waits.

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/EndRequested.h"
#include "platform/MouseDriver.h"
#include "platform/Platform.h"
#include "platform/VideoBackend.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/ScreenPainter.h"
#include "platform/terminal/SignalWatch.h"
#include "platform/terminal/TerminalBell.h"
#include "platform/terminal/TerminalSession.h"
#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {

class TerminalBackend : public VideoBackend {
  public:
    static constexpr int IdlePollMs = 50;
    // How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
    static constexpr int EscapeDelayMs = 25;

    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void DisableBreak() override;
    bool KeyPressed() override;
    std::uint8_t ReadKey() override;
    void Sound(int hertz) override;
    void NoSound() override;
    void Delay(int milliseconds) override;
    DateTime Now() override;
    MouseRegisters CallMouseDriver(MouseRegisters in) override;
    bool Print(std::string_view cp437) override;

  private:
    using Clock = std::chrono::steady_clock;
    struct Size {
        int Columns = 0;
        int Rows = 0;
    };
    struct Tone {
        int Hertz = 0;
        bool Rung = false;
    };

    void Refresh(int toneMs);
    // Gives the terminal back and stops for a SIGTSTP; takes it again after SIGCONT.
    void FollowJobControl();
    void WaitUntilLargeEnough();
    void ShowSizeNotice();
    // Waits up to `timeoutMs` (-1: no limit) for input, a resize or an end request; takes in
    // what has arrived. Returns at once after any input.
    void TakeInput(int timeoutMs);
    void ReadTerminal();
    void Deliver();
    // Sleeps, waking only for signals; false when the time ran out.
    bool WaitForSignal(int timeoutMs);
    void ThrowIfEndRequested() const;
    bool EndIsRequested() const;
    void Send(const std::string& bytes) const;
    Size QuerySize() const;
    static bool TooSmall(Size size);

    int input_;
    int output_;
    Terminfo terminfo_;
    TerminalBell bell_;
    TerminalSession session_;
    SignalWatch signals_;
    KeyDecoder decoder_;
    ScreenPainter painter_;
    MouseDriver mouse_;
    std::deque<std::uint8_t> keys_;
    Clock::time_point lastInput_{};
    Size size_;
    bool resizeAsked_ = false;
    bool hungUp_ = false;
    std::optional<Tone> tone_;
};

}  // namespace gandelor::platform
