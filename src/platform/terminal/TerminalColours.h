#pragma once
// The PC's sixteen text colours on a terminal's ANSI colours.

#include <cstdint>

namespace gandelor::platform {

// What the terminal is told for one cell's colours.
struct TerminalPen {
    int Foreground = -1;  // ANSI colour index; -1: the terminal's default (it has no colours)
    int Background = -1;
    bool Bold = false;
    bool Reverse = false;
    bool operator==(const TerminalPen&) const = default;
};

// The PC counts blue, green, red where ANSI counts red, green, blue: Blue 1 is ANSI 4, Red 4 is
// ANSI 1, Cyan 3 is ANSI 6, Brown 6 is ANSI 3; 8..15 are the bright ones in the same order.
int AnsiColour(std::uint8_t pcColour);

// With sixteen colours or more the colours as they are; with eight, a bright foreground is drawn
// bold in its dark colour and a bright background as its dark twin; with fewer, no colours, and
// every background but black (a highlight, a message, a title bar) in reverse video, since the
// screen's own background is black.
TerminalPen PenFor(std::uint8_t foreground, std::uint8_t background, int terminalColours);

// Two pens fill a blank cell alike.
bool SameBackground(const TerminalPen& a, const TerminalPen& b);

}  // namespace gandelor::platform
