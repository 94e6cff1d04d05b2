// Clicks in a real terminal, sent as xterm's SGR reports: a left click acts only where a screen
// acts on it, a right click goes back from anywhere, and neither counts from outside the
// program's 80 x 25 screen in a larger terminal.

#include <gtest/gtest.h>

#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

PtyTerminal::Options LargerTerminal() {
    PtyTerminal::Options options = AtFixedTime();
    options.Columns = 100;
    options.Rows = 30;
    return options;
}

TEST(ClicksTerminalTest, ClicksBesideTheMenuLinesRunNothing) {
    PtyTerminal terminal("gandelor", LargerTerminal());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    // Right of the screen on F5's row, the status line, the rows above and below the menu, and
    // below the screen; the move at the end shows that every report was taken in.
    terminal.SendBytes(SgrClick(90, 13) + SgrClick(20, 24) + SgrClick(20, 23) + SgrClick(20, 7) +
                       SgrClick(20, 28) + SgrClick(20, 25) + SgrMove(20, 15));
    ASSERT_TRUE(terminal.WaitUntil([&] { return Highlighted(terminal, 15); })) << terminal.Dump();
    EXPECT_TRUE(TitleScreenShown(terminal)) << terminal.Dump();
    EXPECT_EQ(terminal.Bells(), 0);

    terminal.SendBytes(SgrClick(20, 22));
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

// Going back needs no aim: below the list of two projects, where a left click does nothing.
TEST(ClicksTerminalTest, ARightClickBelowAShortProjectListGoesBack) {
    TempDirectory directory;
    const TimeDatabase record = RecordBuilder().Project(1, "Bau").Project(2, "Dach").Build();
    WriteRecordFile(directory / "GANDELOR.DAT", record);
    PtyTerminal::Options options = LargerTerminal();
    options.Directory = directory.Path();
    PtyTerminal terminal("gandelor", options);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(1);
    ASSERT_TRUE(WaitForSettledText(terminal, "W\u00e4hlen Sie ein Projekt.")) << terminal.Dump();
    terminal.SendBytes(SgrClick(20, 20) + SgrClick(90, 20, 2) + SgrClick(20, 28, 2));
    ASSERT_TRUE(AllInputTaken(terminal, 101, 30));
    ASSERT_TRUE(terminal.ScreenContains("W\u00e4hlen Sie ein Projekt.")) << terminal.Dump();
    terminal.SendBytes(SgrClick(20, 20, 2));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(10);
    ASSERT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(ReadRecordFile(directory / "GANDELOR.DAT").state(1, 1), EntryState::Free);
    EXPECT_EQ(ReadRecordFile(directory / "GANDELOR.DAT").state(2, 1), EntryState::Free);
}

TEST(ClicksTerminalTest, HelpPagesTurnOnClicksInsideTheScreenOnly) {
    PtyTerminal terminal("gandelor", LargerTerminal());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    terminal.SendBytes(SgrClick(20, 8));
    ASSERT_TRUE(terminal.WaitForText("F u n k t i o n s b e s c h r e i b u n g"))
        << terminal.Dump();

    terminal.SendBytes(SgrClick(40, 27) + SgrClick(85, 10));
    ASSERT_TRUE(AllInputTaken(terminal, 101, 30));
    EXPECT_TRUE(terminal.ScreenContains("F u n k t i o n s b e s c h r e i b u n g"))
        << terminal.Dump();
    terminal.SendBytes(SgrClick(40, 25));
    ASSERT_TRUE(terminal.WaitForText("f5:  Erfassung:")) << terminal.Dump();

    terminal.SendBytes("\033");
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

}  // namespace
}  // namespace gandelor::test
