/*
 * Draws frames, titles and blank rows on the virtual screen and reads the cells back, together
 * with the cursor, the current colours and the clock. The colours are state shared by the drawing
 * calls: a test sets them first, and some calls leave other ones behind, which is checked too.
 * Columns and rows count from 1, and the frame ends at row 24.
 */
#include "screen/Window.h"

#include "VirtualMachine.h"
#include "screen/Colours.h"

namespace gandelor {
namespace {

using test::VirtualMachineTest;

class WindowTest : public VirtualMachineTest {};

TEST_F(WindowTest, OpenWindowFramesTheWholeScreenInTheTextColour) {
    SetColours(ColourSet::Black, ColourSet::Green);
    platform::ClearScreen();
    OpenWindow();
    EXPECT_EQ(
        RowText(1), "╔" + [] {
            // The line piece takes several bytes in UTF-8, so it cannot be repeated with the
            // std::string(count, char) used for blanks.
            std::string edge;
            for (int i = 0; i < 78; ++i) edge += "═";
            return edge;
        }() + "╗");
    EXPECT_EQ(TextAt(1, 24, 1), "╚");
    EXPECT_EQ(TextAt(80, 24, 1), "╝");
    EXPECT_EQ(TextAt(40, 24, 1), "═");
    for (int row = 2; row <= 23; ++row) {
        EXPECT_EQ(TextAt(1, row, 1), "║") << row;
        EXPECT_EQ(TextAt(80, row, 1), "║") << row;
        EXPECT_EQ(TextAt(2, row, 78), std::string(78, ' ')) << row;
    }
    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(ColourSet::Green));
    // The frame keeps the green it was drawn in, while text written afterwards comes out in light
    // cyan.
    EXPECT_EQ(Machine.Video().TextColour(), static_cast<int>(ColourSet::LightCyan));
    EXPECT_EQ(Machine.Video().CursorColumn(), 1);
    EXPECT_EQ(Machine.Video().CursorRow(), 7);
    EXPECT_EQ(Machine.ElapsedMs(), 0);
}

TEST_F(WindowTest, StepDelayPausesAfterEveryDrawingStep) {
    Program.Window.StepDelay = 1;
    OpenWindow();
    // 40 top steps, the corners, 22 side steps, the bottom corners and 40 bottom steps.
    EXPECT_EQ(Machine.ElapsedMs(), 40 + 1 + 22 + 1 + 40);
}

// Half the length is rounded down: 23 gives 41 - 11 = 30, 21 and 20 both give 31, and a full row
// of 80 gives 1.
TEST_F(WindowTest, CentreTitleStartsAtColumn41LessHalfItsLength) {
    const struct {
        int length;
        int column;
    } cases[] = {{30, 26}, {23, 30}, {21, 31}, {20, 31}, {80, 1}, {1, 41}};
    for (const auto& c : cases) {
        platform::ClearScreen();
        const std::string title(static_cast<std::size_t>(c.length), 'T');
        SetBackground(ColourSet::White);
        CentreTitle(title);
        EXPECT_EQ(TextAt(c.column, 1, c.length), title) << c.length;
        if (c.column > 1) {
            EXPECT_EQ(TextAt(c.column - 1, 1, 1), " ") << c.length;
        }
        EXPECT_EQ(CellAt(c.column, 1).Background, static_cast<int>(ColourSet::White));
        EXPECT_EQ(Machine.Video().Background(), static_cast<int>(ColourSet::Black));
    }
}

TEST_F(WindowTest, EmptyTitleWritesNothingButStillSetsBlack) {
    SetBackground(ColourSet::Green);
    CentreTitle("");
    EXPECT_EQ(RowText(1), std::string(80, ' '));
    // Half of length 0 is 0, so the cursor stands at 41.
    EXPECT_EQ(Machine.Video().CursorColumn(), 41);
    EXPECT_EQ(Machine.Video().Background(), static_cast<int>(ColourSet::Black));
}

TEST_F(WindowTest, BlankRowClearsTheInsideOnly) {
    platform::Write(std::string(80, 'x'));
    BlankRow(1);
    EXPECT_EQ(RowText(1), "x" + std::string(78, ' ') + "x");
}

}  // namespace
}  // namespace gandelor
