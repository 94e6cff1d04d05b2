/*
 * Checks the mapping from PC colours to terminal colours and the pen PenFor picks for a given
 * number of terminal colours. The expected pens list foreground, background, bold and, where
 * given, reverse.
 */
#include "platform/terminal/TerminalColours.h"

#include <gtest/gtest.h>

namespace gandelor::platform {
namespace {

TEST(TerminalColours, PcColoursSwapRedAndBlueOnAnsi) {
    // Red and blue swap places in the low three bits, and the brightness bit 8 stays: 1 becomes 4,
    // and 9 becomes 12.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (std::uint8_t colour = 0; colour < 16; ++colour)
        EXPECT_EQ(AnsiColour(colour), expected[colour]) << "PC colour " << int{colour};
}

TEST(TerminalColours, SixteenColoursAreUsedAsTheyAre) {
    EXPECT_EQ(PenFor(14, 1, 16), (TerminalPen{11, 4, false}));    // Yellow on Blue
    EXPECT_EQ(PenFor(15, 12, 256), (TerminalPen{15, 9, false}));  // White on LightRed
}

TEST(TerminalColours, EightColoursDrawBrightForegroundsBoldAndBackgroundsDark) {
    EXPECT_EQ(PenFor(14, 1, 8), (TerminalPen{3, 4, true}));
    EXPECT_EQ(PenFor(15, 12, 8), (TerminalPen{7, 1, true}));
    EXPECT_EQ(PenFor(4, 9, 8), (TerminalPen{1, 4, false}));
}

TEST(TerminalColours, WithoutColoursBrightnessRemainsAndEveryBackgroundButBlackIsReverse) {
    EXPECT_EQ(PenFor(14, 1, 0), (TerminalPen{-1, -1, true, true}));
    // A terminal with two colours is treated like one with none.
    EXPECT_EQ(PenFor(7, 0, 2), (TerminalPen{-1, -1, false, false}));
    EXPECT_EQ(PenFor(0, 7, 0), (TerminalPen{-1, -1, false, true}));
    EXPECT_EQ(PenFor(0, 8, 0), (TerminalPen{-1, -1, false, true}));  // dark grey is no black
}

}  // namespace
}  // namespace gandelor::platform
