#pragma once
// Turns the bytes a terminal sends into the PC's keys and into mouse reports. Pure: bytes go in
// as they were read (a sequence may be cut anywhere between two reads), events come out in order.
// A buffered prefix that might still grow into a longer sequence waits; when the caller's escape
// delay runs out without more bytes, Expire() takes it as it stands: a lone ESC is the Esc key, a
// cut-off sequence or UTF-8 character is dropped (its bytes must not arrive as typed text).
//
// Understood besides the key table: UTF-8 characters (delivered as their code page 437 byte,
// dropped when it has none), ESC and a character as the PC's Alt key of that character, SGR
// (1006) and X10 mouse reports, and bracketed pastes (2004). Invalid UTF-8 is dropped, and so is
// an escape sequence that means nothing here, up to its final byte whatever its length.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/terminal/KeyTable.h"

namespace gandelor::platform {

enum class MouseAction { Move, Press, Release, Wheel };

struct MouseReport {
    MouseAction Action = MouseAction::Move;
    int Button = 0;  // for presses: 0 left, 1 middle, 2 right
    int Column = 1;  // terminal cell, from 1; clamped to 1..MaxCoordinate
    int Row = 1;
    static constexpr int MaxCoordinate = 10000;
    bool operator==(const MouseReport&) const = default;
};

// Text pasted between CSI 200 ~ and CSI 201 ~: its characters in code page 437, without line
// ends or other control bytes, and no more than the longest input field takes.
struct Paste {
    std::string Text;
    static constexpr std::size_t MaxLength = 80;
    bool operator==(const Paste&) const = default;
};

using InputEvent = std::variant<PcKey, MouseReport, Paste>;

class KeyDecoder {
  public:
    explicit KeyDecoder(const KeyTable& table);

    void Feed(std::string_view bytes);
    // The escape delay ran out with no further bytes: decide what is buffered.
    void Expire();
    // An incomplete sequence is buffered; the caller waits at most the escape delay for its rest.
    // A paste waits for its end however long it takes.
    bool Waiting() const { return !pending_.empty() && !paste_; }
    std::optional<InputEvent> Next();

    // The key table as the decoder looks it up.
    struct Bindings {
        std::map<std::string, PcKey, std::less<>> BySequence;
        std::size_t Longest = 0;
    };

  private:
    void Decode(bool expired);
    // Takes the bytes of a paste up to its end; the length taken.
    std::size_t TakePaste(std::string_view bytes);

    Bindings bindings_;
    std::string pending_;
    std::deque<InputEvent> ready_;
    // The rest of a sequence too long to buffer is being dropped up to its final byte.
    bool skipping_ = false;
    std::optional<std::string> paste_;  // inside a paste: its bytes so far
};

}  // namespace gandelor::platform
