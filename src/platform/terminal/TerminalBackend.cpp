#include "platform/terminal/TerminalBackend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/PrintCommand.h"
#include "platform/PrinterDevice.h"
#include "platform/terminal/KeyTable.h"

namespace gandelor::platform {

namespace {
// The bell's length on the Linux console for a tone that sounds while the program waits for a key.
constexpr int KeyWaitToneMs = 200;
// How long a terminal asked to grow to 80 x 25 may take before the notice appears.
constexpr int ResizeGraceMs = 500;

std::string TerminalType() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0')
        throw std::runtime_error("TERM ist nicht gesetzt: der Terminaltyp fehlt.");
    return type;
}

// The screen needs a cursor to place and a highlight that shows: colours or reverse video.
const Terminfo& Drawable(const Terminfo& terminfo) {
    const std::string type = "\"" + terminfo.Type() + "\"";
    if (!terminfo.String("cup"))
        throw std::runtime_error("Terminaltyp " + type + " ohne Cursorpositionierung (terminfo).");
    const bool coloured = terminfo.String("setab") && terminfo.Number("colors") >= 8;
    if (!coloured && !terminfo.String("rev"))
        throw std::runtime_error("Terminaltyp " + type +
                                 " ohne Farben und ohne inverse Schrift (terminfo).");
    return terminfo;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}
}  // namespace

TerminalBackend::TerminalBackend()
    : input_(STDIN_FILENO),
      output_(STDOUT_FILENO),
      terminfo_(TerminalType()),
      bell_(Drawable(terminfo_)),  // refused before the terminal is taken over
      session_(input_, output_, terminfo_, bell_.Reset()),
      signals_(&TerminalSession::Restore),
      decoder_(BuildKeyTable(terminfo_)),
      painter_(terminfo_),
      size_(QuerySize()) {}

TerminalBackend::~TerminalBackend() {
    // The last screen goes out before the terminal is given back: one without an alternate
    // screen keeps showing it.
    if (!EndIsRequested() && !TooSmall(size_)) Send(painter_.Paint(Video()));
}

bool TerminalBackend::TooSmall(Size size) {
    return size.Columns < ScreenColumns || size.Rows < ScreenRows;
}

TerminalBackend::Size TerminalBackend::QuerySize() const {
    winsize window{};
    // A terminal that tells no size (0 x 0) is taken to be large enough.
    if (ioctl(output_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0)
        return {ScreenColumns, ScreenRows};
    return {window.ws_col, window.ws_row};
}

void TerminalBackend::Send(const std::string& bytes) const {
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ssize_t written = write(output_, rest.data(), rest.size());
        if (written > 0) {
            rest.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd writable{output_, POLLOUT, 0};
            poll(&writable, 1, -1);
        } else if (written < 0 && errno != EINTR) {
            return;  // a terminal that went away takes nothing more
        }
    }
}

bool TerminalBackend::EndIsRequested() const {
    return signals_.EndRequested() || hungUp_;
}

void TerminalBackend::ThrowIfEndRequested() const {
    if (EndIsRequested()) throw EndRequested();
}

// A stop asked for from outside gives the terminal back as the program's end does. The stop
// itself is SIGSTOP: a SIGTSTP raised again would be dropped by the kernel in a process group
// that no shell looks after (an orphaned one), and the program would run on without a terminal.
void TerminalBackend::FollowJobControl() {
    const bool stopped = signals_.TakeStop();
    if (stopped) {
        TerminalSession::Restore();
        raise(SIGSTOP);  // returns when continued
    }
    if (!signals_.TakeContinued() && !stopped) return;
    if (!session_.TakeAgain()) hungUp_ = true;
    size_ = QuerySize();
    painter_.Invalidate();
}

void TerminalBackend::Refresh(int toneMs) {
    if (EndIsRequested()) return;
    FollowJobControl();
    ReapPrintCommands();
    if (signals_.TakeResized()) {
        size_ = QuerySize();
        painter_.Invalidate();
    }
    if (TooSmall(size_)) WaitUntilLargeEnough();
    std::string bytes = painter_.Paint(Video());
    if (tone_ && !tone_->Rung) {
        bytes += bell_.Ring(tone_->Hertz, toneMs);
        tone_->Rung = true;
    }
    Send(bytes);
}

void TerminalBackend::WaitUntilLargeEnough() {
    const auto takeNewSize = [this] {
        ThrowIfEndRequested();
        FollowJobControl();
        if (signals_.TakeResized()) size_ = QuerySize();
    };
    if (!resizeAsked_) {
        // xterm's window operation; terminals that do not know it ignore it.
        resizeAsked_ = true;
        Send("\033[8;" + std::to_string(std::max(size_.Rows, ScreenRows)) + ";" +
             std::to_string(std::max(size_.Columns, ScreenColumns)) + "t");
        const auto deadline = Clock::now() + std::chrono::milliseconds(ResizeGraceMs);
        while (TooSmall(size_) && WaitForSignal(MillisecondsUntil(deadline))) takeNewSize();
    }
    while (TooSmall(size_)) {
        ShowSizeNotice();
        WaitForSignal(-1);
        takeNewSize();
    }
    painter_.Invalidate();
}

void TerminalBackend::ShowSizeNotice() {
    Send(terminfo_.Expand("sgr0") + terminfo_.Expand("clear") +
         "Bitte das Terminal auf mindestens 80 \u00d7 25 Zeichen vergr\u00f6\u00dfern.\r\n"
         "(Jetzt: " +
         std::to_string(size_.Columns) + " \u00d7 " + std::to_string(size_.Rows) + ")");
}

bool TerminalBackend::WaitForSignal(int timeoutMs) {
    pollfd wake{signals_.WakeDescriptor(), POLLIN, 0};
    const int ready = poll(&wake, 1, timeoutMs);
    if (ready < 0 && errno != EINTR)
        throw std::system_error(errno, std::generic_category(), "poll");
    if (ready == 0) return false;
    signals_.Drain();
    return true;
}

void TerminalBackend::TakeInput(int timeoutMs) {
    const auto start = Clock::now();
    const auto since = [](Clock::time_point then) {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - then).count());
    };
    for (;;) {
        // With the type-ahead full the terminal's bytes wait unread, and a sequence cut between
        // two reads is not cut off: its rest may be among them.
        const bool reading = TypeAheadHasRoom();
        int wait = timeoutMs < 0 ? -1 : std::max(timeoutMs - since(start), 0);
        if (reading && decoder_.Waiting()) {
            const int escape = std::max(EscapeDelayMs - since(lastInput_), 0);
            wait = wait < 0 ? escape : std::min(wait, escape);
        }
        pollfd ready[3] = {{reading ? input_ : -1, POLLIN, 0},
                           {signals_.WakeDescriptor(), POLLIN, 0},
                           {minute_.Descriptor(), POLLIN, 0}};
        const int count = poll(ready, 3, wait);
        if (count < 0) {
            if (errno == EINTR) return;  // a signal: the caller looks at it
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (ready[1].revents != 0) {
            signals_.Drain();
            return;
        }
        if (ready[0].revents != 0) {
            ReadTerminal();
            return;
        }
        if (ready[2].revents != 0) return;  // a new minute for the caller's clock
        // Nothing more came: a sequence cut short is decided now.
        if (reading && decoder_.Waiting() && since(lastInput_) >= EscapeDelayMs) {
            decoder_.Expire();
            Deliver();
            return;
        }
        if (timeoutMs >= 0 && since(start) >= timeoutMs) return;
    }
}

void TerminalBackend::ReadTerminal() {
    pollfd more{input_, POLLIN, 0};
    do {
        // Every key takes one byte at least: bytes read up to the room left give no more keys
        // than fit, but for those of a sequence begun in an earlier read.
        char buffer[4096];
        const ssize_t count =
            read(input_, buffer, std::min(sizeof buffer, TypeAhead - keys_.size()));
        if (count > 0) {
            decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)));
            lastInput_ = Clock::now();
            Deliver();
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            hungUp_ = true;  // the terminal is gone: nobody is left to answer
            return;
        }
    } while (TypeAheadHasRoom() && poll(&more, 1, 0) > 0);
}

void TerminalBackend::Deliver() {
    while (auto event = decoder_.Next()) {
        if (const auto* key = std::get_if<PcKey>(&*event)) {
            keys_.push_back({*key, {}});
            continue;
        }
        if (auto* paste = std::get_if<Paste>(&*event)) {
            keys_.push_back({Keys::Paste, std::move(paste->Text)});
            continue;
        }
        // The driver's position is that of the cell under the visible pointer, 8 units a cell,
        // so the row a program derives from it is the row the user points at.
        const auto& mouse = std::get<MouseReport>(*event);
        pointerReported_ = true;
        mouse_.MoveTo(8 * mouse.Column, 8 * mouse.Row);
        if (mouse.Action != MouseAction::Press ||
            !clicks_.IsClick(mouse.Button, mouse.Column, mouse.Row, lastInput_))
            continue;
        if (mouse.Button == 0) mouse_.Press(0);
        if (mouse.Button == 2) mouse_.Press(1);
    }
}

std::uint8_t TerminalBackend::TakeKeyByte() {
    if (scanCode_) {
        const std::uint8_t code = *scanCode_;
        scanCode_.reset();
        return code;
    }
    if (burstLeft_ == 0) {
        ++burst_;
        burstLeft_ = keys_.size();
    }
    --burstLeft_;
    TypedKey typed = std::move(keys_.front());
    keys_.pop_front();
    if (!typed.Key.Extended) return typed.Key.Code;
    if (typed.Key == Keys::Paste) pasted_ = std::move(typed.Pasted);
    scanCode_ = typed.Key.Code;
    return 0;
}

// Ctrl-C and Ctrl-Break raise no signal from the start (raw mode): they arrive as keys.
bool TerminalBackend::KeyPressed() {
    ThrowIfEndRequested();
    const bool clockShown = std::exchange(clockRead_, false);
    TakeInput(0);
    // A pointer report taken in since the last poll (a mouse driver call takes in what has
    // arrived) is news to the caller, whose next pass asks the driver: no sleep before it.
    if (!KeyWaiting() && !pointerReported_) {
        Refresh(KeyWaitToneMs);
        if (clockShown) minute_.SetForNextMinute();
        TakeInput(-1);
        minute_.Clear();
    }
    pointerReported_ = false;
    return KeyWaiting();
}

std::uint8_t TerminalBackend::ReadKey() {
    clockRead_ = false;
    for (;;) {
        ThrowIfEndRequested();
        TakeInput(0);
        if (KeyWaiting()) return TakeKeyByte();
        Refresh(KeyWaitToneMs);
        TakeInput(-1);
    }
}

void TerminalBackend::Sound(int hertz) {
    if (!tone_ || tone_->Hertz != hertz) tone_ = Tone{hertz, false};
}

void TerminalBackend::NoSound() {
    tone_.reset();
}

void TerminalBackend::Delay(int milliseconds) {
    ThrowIfEndRequested();
    // A window drawn without step delay pauses for 0 ms after every step: no reason to send
    // the half-drawn frame.
    if (milliseconds <= 0) return;
    Refresh(milliseconds);
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    for (int left = MillisecondsUntil(deadline); left > 0; left = MillisecondsUntil(deadline)) {
        if (!WaitForSignal(left)) continue;
        ThrowIfEndRequested();
        Refresh(milliseconds);  // after a resize
    }
}

DateTime TerminalBackend::Now() {
    clockRead_ = true;
    return LocalTime();
}

MouseRegisters TerminalBackend::CallMouseDriver(MouseRegisters in) {
    TakeInput(0);  // the driver answers with the pointer as it is now
    return mouse_.Call(in);
}

bool TerminalBackend::Print(std::string_view cp437) {
    Refresh(0);  // the notice to wait is up while the printer takes its time
    const PrintWatch watch{signals_.WakeDescriptor(), [this] {
                               signals_.Drain();
                               Refresh(0);  // after a stop or a resize
                               return EndIsRequested();
                           }};
    const bool printed = PrinterDevice::FromEnvironment().Print(cp437, watch);
    ThrowIfEndRequested();
    return printed;
}

}  // namespace gandelor::platform
