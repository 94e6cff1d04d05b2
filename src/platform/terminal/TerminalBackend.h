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
// Waiting never spins: a poll for a key that finds none shows the screen and sleeps in poll()
// until input or a signal arrives. A program that read the clock since its last wait for input,
// as the menu does for its status line, is woken at the next full minute as well: an idle menu
// wakes once a minute, a chooser or a report page never. A terminal smaller than 80 x 25 is asked
// to grow; while it stays too small a notice asks the user to enlarge it and the program waits.

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/EndRequested.h"
#include "platform/MouseDriver.h"
#include "platform/Platform.h"
#include "platform/VideoBackend.h"
#include "platform/terminal/ClickFilter.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/MinuteAlarm.h"
#include "platform/terminal/ScreenPainter.h"
#include "platform/terminal/SignalWatch.h"
#include "platform/terminal/TerminalBell.h"
#include "platform/terminal/TerminalSession.h"
#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {

class TerminalBackend : public VideoBackend {
  public:
    // How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
    static constexpr int EscapeDelayMs = 25;
    // Keys waiting to be read. Once the type-ahead holds this many, the terminal's further bytes
    // stay unread where the system keeps them, in order, until the program has taken keys: no
    // key is dropped, however fast keys come.
    static constexpr std::size_t TypeAhead = 1024;

    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    bool KeyPressed() override;
    std::uint8_t ReadKey() override;
    std::string PastedText() override { return pasted_; }
    // A burst is the keys in the type-ahead when the first of them is read, after everything
    // the terminal had sent by then was taken in.
    std::uint64_t KeyBurst() override { return burst_; }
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
    struct TypedKey {
        PcKey Key;
        std::string Pasted;  // for a paste: its text
    };

    void Refresh(int toneMs);
    // Gives the terminal back and stops for a SIGTSTP; takes it again after SIGCONT.
    void FollowJobControl();
    void WaitUntilLargeEnough();
    void ShowSizeNotice();
    // Waits up to `timeoutMs` (-1: no limit) for input, a resize or an end request; takes in
    // what has arrived. Returns at once after any input.
    void TakeInput(int timeoutMs);
    // Reads what the terminal has sent, as far as the type-ahead has room.
    void ReadTerminal();
    bool TypeAheadHasRoom() const { return keys_.size() < TypeAhead; }
    void Deliver();
    bool KeyWaiting() const { return scanCode_ || !keys_.empty(); }
    std::uint8_t TakeKeyByte();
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
    ClickFilter clicks_;
    MinuteAlarm minute_;
    std::deque<TypedKey> keys_;
    std::optional<std::uint8_t> scanCode_;  // the second byte of the extended key being read
    std::uint64_t burst_ = 0;
    std::size_t burstLeft_ = 0;  // keys of the burst not read yet
    std::string pasted_;         // the text of the paste read last
    Clock::time_point lastInput_{};
    Size size_;
    bool resizeAsked_ = false;
    bool hungUp_ = false;
    bool clockRead_ = false;        // since the last wait for input
    bool pointerReported_ = false;  // since the last poll for a key
    std::optional<Tone> tone_;
};

}  // namespace gandelor::platform
