/*
 * Checks a text screen of 80 by 25 cells, addressed from 1, where each cell holds a character, a
 * text colour and a background. Writing uses the current colours and advances a cursor that wraps
 * after column 80, and the content scrolls when the cursor would leave row 25.
 */
#include "platform/VideoMemory.h"

#include <gtest/gtest.h>

namespace gandelor::platform {
namespace {

TEST(VideoMemory, WritesInTheCurrentColoursAndMovesTheCursor) {
    VideoMemory video;
    video.SetTextColour(14);
    video.SetBackground(1);
    video.GotoXY(79, 3);
    video.Write("AB");
    EXPECT_EQ(video.At(79, 3), (Cell{'A', 14, 1}));
    EXPECT_EQ(video.At(80, 3), (Cell{'B', 14, 1}));
    // Past column 80 the cursor wraps into the next row.
    EXPECT_EQ(video.CursorColumn(), 1);
    EXPECT_EQ(video.CursorRow(), 4);
}

TEST(VideoMemory, ClearFillsWithTheBackgroundAndHomesTheCursor) {
    VideoMemory video;
    video.Write("x");
    video.SetBackground(2);
    video.ClearScreen();
    // Clearing fills with the current text colour too, here 7, which was not set before.
    EXPECT_EQ(video.At(1, 1), (Cell{' ', 7, 2}));
    EXPECT_EQ(video.At(80, 25), (Cell{' ', 7, 2}));
    EXPECT_EQ(video.CursorRow(), 1);
}

TEST(VideoMemory, LineBreakOnTheLastRowScrollsButWritingWithinItDoesNot) {
    VideoMemory video;
    video.GotoXY(1, 2);
    video.Write("second");
    video.GotoXY(1, 25);
    video.Write("last row");
    EXPECT_EQ(video.RowText(2).substr(0, 6), "second");
    // The break on row 25 moves everything up by one: row 2 becomes row 1 and row 25 becomes row
    // 24.
    video.Write("\r\n");
    EXPECT_EQ(video.RowText(1).substr(0, 6), "second");
    EXPECT_EQ(video.RowText(24).substr(0, 8), "last row");
    EXPECT_EQ(video.RowText(25), std::string(80, ' '));
}

TEST(VideoMemory, RowScrolledInHasTheCurrentColours) {
    VideoMemory video;
    video.SetBackground(1);
    video.ClearScreen();
    video.SetTextColour(14);
    video.SetBackground(4);
    video.GotoXY(80, 25);
    video.Write("x");  // the wrap past the corner scrolls
    for (const int column : {1, 80}) {
        EXPECT_EQ(video.At(column, 25), (Cell{' ', 14, 4})) << column;
        // The former row 24 keeps the colours it was cleared with, 7 on 1; only the new bottom row
        // takes 14 on 4.
        EXPECT_EQ(video.At(column, 23), (Cell{' ', 7, 1})) << column;
    }
    EXPECT_EQ(video.At(80, 24), (Cell{'x', 14, 4}));
}

TEST(VideoMemory, PositionOffTheScreenKeepsTheCursor) {
    VideoMemory video;
    video.GotoXY(5, 6);
    // Column 81 and row 0 each lie one step outside. Such a call is ignored whole: clamping would
    // have left the cursor at 1, 1.
    video.GotoXY(81, 1);
    video.GotoXY(1, 0);
    EXPECT_EQ(video.CursorColumn(), 5);
    EXPECT_EQ(video.CursorRow(), 6);
}

}  // namespace
}  // namespace gandelor::platform
