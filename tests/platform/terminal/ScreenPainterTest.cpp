/*
 * Checks the exact bytes ScreenPainter sends to a terminal. A test writes to the VideoMemory,
 * calls Paint and compares the result with a string put together from the same terminfo entry.
 * Most tests paint once first, because the painter sends only the difference from what it painted
 * before. The derived fixtures change the terminal type to reach the eight-colour and the
 * colourless behaviour.
 */
#include "platform/terminal/ScreenPainter.h"

#include <gtest/gtest.h>

namespace gandelor::platform {
namespace {

class ScreenPainterTest : public ::testing::Test {
  protected:
    explicit ScreenPainterTest(const char* terminalType = "xterm-256color")
        : terminfo(terminalType), painter(terminfo) {}

    std::string Cup(int column, int row) const {
        // The screen counts from 1 and column first, the cup capability from 0 and row first:
        // Cup(40, 3) expands it with 2 and 39.
        return terminfo.Expand("cup", row - 1, column - 1);
    }

    void WriteAt(int column, int row, std::string_view cp437) {
        screen.GotoXY(column, row);
        screen.Write(cp437);
    }

    // Must stay declared before painter: members are built in this order, and painter is
    // constructed from terminfo.
    Terminfo terminfo;
    ScreenPainter painter;
    VideoMemory screen;
};

TEST_F(ScreenPainterTest, FirstPaintClearsTheTerminalAndSendsEveryCell) {
    screen.GotoXY(1, 7);
    const std::string bytes = painter.Paint(screen);
    EXPECT_TRUE(bytes.starts_with(terminfo.Expand("sgr0") + terminfo.Expand("clear")));
    // The screen is blank, so each cell goes out as one space, and the control sequences contain
    // none.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ' '), ScreenColumns * ScreenRows);
    EXPECT_TRUE(bytes.ends_with(Cup(1, 7)));
}

TEST_F(ScreenPainterTest, NothingChangedSendsNothing) {
    painter.Paint(screen);
    EXPECT_EQ(painter.Paint(screen), "");
}

TEST_F(ScreenPainterTest, OneChangedLineSendsOnlyThatLinesCells) {
    painter.Paint(screen);
    screen.SetTextColour(14);
    screen.SetBackground(1);
    screen.GotoXY(1, 12);
    const std::string line(ScreenColumns, '=');
    screen.Write(line);
    // PC colours 14 and 1 become terminal colours 11 and 4. Filling the whole line moves the
    // screen cursor on to row 13, hence the closing move.
    EXPECT_EQ(painter.Paint(screen), Cup(1, 12) + terminfo.Expand("setaf", 11) +
                                         terminfo.Expand("setab", 4) + line + Cup(1, 13));
}

TEST_F(ScreenPainterTest, ChangedCellsGoOutInUtf8InTheirColoursOnly) {
    painter.Paint(screen);
    screen.GotoXY(40, 3);
    screen.Write("\xc9\x84");  // ╔ä
    screen.GotoXY(1, 7);
    // No colour sequence is expected, since the new cells use the pen already set.
    EXPECT_EQ(painter.Paint(screen), Cup(40, 3) + "\u2554\u00e4" + Cup(1, 7));
}

TEST_F(ScreenPainterTest, AfterInvalidateEverythingIsSentAgain) {
    painter.Paint(screen);
    painter.Invalidate();
    // Each cell takes at least one byte, so this lower bound suffices to show a full repaint.
    EXPECT_GE(painter.Paint(screen).size(), std::size_t{ScreenColumns * ScreenRows});
}

TEST_F(ScreenPainterTest, AShortGapOfShownCellsInThePenInUseIsWrittenOverNotJumped) {
    painter.Paint(screen);
    WriteAt(10, 5, "A");
    WriteAt(13, 5, "B");
    WriteAt(60, 5, "C");
    screen.GotoXY(1, 7);
    // The blanks in columns 11 and 12 are unchanged but sent again, which is shorter than a cursor
    // move. The 46 columns before C are jumped.
    EXPECT_EQ(painter.Paint(screen), Cup(10, 5) + "A  B" + Cup(60, 5) + "C" + Cup(1, 7));
}

TEST_F(ScreenPainterTest, AGapInOtherColoursIsJumped) {
    screen.SetTextColour(14);
    WriteAt(11, 5, "x");
    painter.Paint(screen);
    screen.SetTextColour(7);
    WriteAt(10, 5, "A");
    WriteAt(12, 5, "B");
    screen.GotoXY(1, 7);
    // Column 11 already shows a yellow x. Writing over it would need two colour changes, so even
    // this gap of one cell is jumped.
    EXPECT_EQ(painter.Paint(screen), Cup(10, 5) + "A" + Cup(12, 5) + "B" + Cup(1, 7));
}

TEST_F(ScreenPainterTest, ABlankThatChangesOnlyItsTextColourIsNotSent) {
    painter.Paint(screen);
    screen.SetTextColour(14);
    screen.ClearScreen();
    screen.GotoXY(1, 1);
    EXPECT_EQ(painter.Paint(screen), "");
    screen.SetBackground(1);
    screen.Write(" ");
    // No cursor move is needed at either end: the terminal stands at (1, 1), and the space carries
    // it to (2, 1) just as the write did on the screen.
    EXPECT_EQ(painter.Paint(screen),
              terminfo.Expand("setaf", 11) + terminfo.Expand("setab", 4) + " ");
}

class EightColourPainterTest : public ScreenPainterTest {
  protected:
    EightColourPainterTest() : ScreenPainterTest("xterm") {}
};

TEST_F(EightColourPainterTest, BrightForegroundIsBoldAndResetForTheNextDarkOne) {
    painter.Paint(screen);  // leaves the cursor at (1, 1): no move needed
    screen.SetTextColour(14);
    screen.SetBackground(9);
    screen.Write("Y");
    screen.SetTextColour(6);
    screen.Write("b");
    // Both characters end up with the same pair: 14 and 6 share the dark colour 3, and background
    // 9 falls back to 4. Since sgr0 drops the colours along with bold, they must be sent again
    // before the b.
    const std::string setColours = terminfo.Expand("setaf", 3) + terminfo.Expand("setab", 4);
    EXPECT_EQ(painter.Paint(screen), setColours + terminfo.Expand("bold") + "Y" +
                                         terminfo.Expand("sgr0") + setColours + "b");
}

// Backgrounds 7 and 15 both come out as 7, so nothing visible changes.
TEST_F(EightColourPainterTest, ABrightBackgroundAndItsDarkTwinLookTheSame) {
    screen.SetBackground(7);
    screen.ClearScreen();
    painter.Paint(screen);
    screen.SetBackground(15);
    screen.ClearScreen();
    EXPECT_EQ(painter.Paint(screen), "");
}

class MonochromePainterTest : public ScreenPainterTest {
  protected:
    MonochromePainterTest() : ScreenPainterTest("vt100") {}
};

TEST_F(MonochromePainterTest, ColouredBackgroundsAreReverseAlsoOnBlanksAndBlackEndsIt) {
    painter.Paint(screen);
    screen.SetBackground(1);
    screen.Write("A ");
    screen.SetBackground(0);
    screen.Write("b");
    const std::string reverse = terminfo.Expand("rev");
    // With an empty capability the comparison below would no longer show any reverse video.
    ASSERT_FALSE(reverse.empty());
    EXPECT_EQ(painter.Paint(screen), reverse + "A " + terminfo.Expand("sgr0") + "b");
    screen.GotoXY(2, 1);
    screen.Write(" ");  // the blank goes back to black
    screen.GotoXY(1, 7);
    // The first paint left the cursor after the b, in column 4, with the pen already normal, so
    // only a move and the space are due.
    EXPECT_EQ(painter.Paint(screen), Cup(2, 1) + " " + Cup(1, 7));
}

}  // namespace
}  // namespace gandelor::platform
