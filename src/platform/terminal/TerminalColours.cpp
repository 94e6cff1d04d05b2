/*
 * Maps PC text attributes to the pen a terminal can show, by its number of colours.
 */
#include "platform/terminal/TerminalColours.h"

#include <array>

namespace gandelor::platform {

int AnsiColour(std::uint8_t pcColour) {
    // Red and blue swap bits: PC 12 is 4 plus bright 8, giving 1 + 8 = 9.
    constexpr std::array<int, 8> Ansi = {0, 4, 2, 6, 1, 5, 3, 7};
    return Ansi[pcColour & 7] + (pcColour & 8);
}

TerminalPen PenFor(std::uint8_t foreground, std::uint8_t background, int terminalColours) {
    if (terminalColours >= 16) return {AnsiColour(foreground), AnsiColour(background), false};
    if (terminalColours >= 8)
        return {AnsiColour(foreground) & 7, AnsiColour(background) & 7, (foreground & 8) != 0};
    // Without colours, any non-black background becomes reverse video.
    return {-1, -1, (foreground & 8) != 0, background != 0};
}

bool SameBackground(const TerminalPen& a, const TerminalPen& b) {
    return a.Background == b.Background && a.Reverse == b.Reverse;
}

}  // namespace gandelor::platform
