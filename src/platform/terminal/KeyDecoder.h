#pragma once
// Turns the bytes a terminal sends into the PC's keys and into mouse reports. Pure: bytes go in
// as they were read (a sequence may be cut anywhere between two reads), events come out in order.
// A buffered prefix that might still grow into a longer sequence waits; when the caller's escape
// delay runs out without more bytes, Expire() takes it as it stands: a lone ESC is the Esc key, a
// cut-off sequence or UTF-8 character is dropped (its bytes must not arrive as typed text).
//
// Understood besides the key table: UTF-8 characters (delivered as their code page 437 byte,
// dropped when it has none), SGR (1006) and X10 mouse reports. Invalid UTF-8 and unknown escape
// sequences are dropped.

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

using InputEvent = std::variant<PcKey, MouseReport>;

class KeyDecoder {
  public:
    explicit KeyDecoder(const KeyTable& table);

    void Feed(std::string_view bytes);
    // The escape delay ran out with no further bytes: decide what is buffered.
    void Expire();
    // An incomplete sequence is buffered; the caller waits at most the escape delay for its rest.
    bool Waiting() const { return !pending_.empty(); }
    std::optional<InputEvent> Next();

    // The key table as the decoder looks it up.
    struct Bindings {
        std::map<std::string, PcKey, std::less<>> BySequence;
        std::size_t Longest = 0;
    };

  private:
    void Decode(bool expired);

    Bindings bindings_;
    std::string pending_;
    std::deque<InputEvent> ready_;
};

}  // namespace gandelor::platform
