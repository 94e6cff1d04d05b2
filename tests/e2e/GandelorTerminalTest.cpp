// GANDELOR in a real terminal: the built program in a pseudo-terminal under libvterm.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"

namespace gandelor::test {
namespace {

// Drives the built program with keys, mouse and signals through a pseudo-terminal and reads back
// the screen libvterm has made of its output. The program draws in its own time, so a test waits
// for the visible effect of an input before it goes on. Each test first waits for the title screen
// and finally for the exit, and two of them also check the data file.
TEST(GandelorTerminalTest, TitleScreenMenuMouseHelpAndF10) {
    PtyTerminal terminal("gandelor", AtFixedTime());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    // The arguments are column, row and length; the colours are read from single cells in the same
    // order.
    EXPECT_EQ(terminal.TextAt(31, 1, 20), " O R V A - Software ");
    EXPECT_EQ(terminal.ForegroundAt(31, 1), AnsiYellow);
    EXPECT_EQ(terminal.BackgroundAt(31, 1), AnsiGreen);
    EXPECT_EQ(terminal.TextAt(33, 3, 15), "G A N D E L O R");
    EXPECT_EQ(terminal.ForegroundAt(33, 3), AnsiWhite);
    EXPECT_EQ(terminal.BackgroundAt(33, 3), AnsiLightRed);
    EXPECT_EQ(terminal.TextAt(7, 19, 58),
              " Shift f6   =  \u00c4ndern von Verrechnungss\u00e4tzen in Projekten ");
    EXPECT_EQ(terminal.ForegroundAt(7, 19), AnsiYellow);
    EXPECT_EQ(terminal.BackgroundAt(7, 19), AnsiBlack);
    EXPECT_EQ(terminal.ForegroundAt(61, 21), AnsiLightGreen);
    EXPECT_EQ(terminal.TextAt(2, 24, 18), "\u2550 Datum: 5.3.1996 ");
    EXPECT_EQ(terminal.TextAt(66, 24, 12), " Zeit: 9:05 ");
    EXPECT_EQ(terminal.BackgroundAt(66, 24), AnsiGreen);
    EXPECT_EQ(terminal.ForegroundAt(66, 24), AnsiWhite);
    EXPECT_TRUE(Highlighted(terminal, 8));

    // From row 8, where the highlight starts, two steps down lead to row 10.
    terminal.PressKey(VTERM_KEY_DOWN);
    terminal.PressKey(VTERM_KEY_DOWN);
    ASSERT_TRUE(terminal.WaitUntil([&] { return Highlighted(terminal, 10); })) << terminal.Dump();
    EXPECT_FALSE(Highlighted(terminal, 8));

    // Moving the mouse is enough to move the highlight, without a click. The key after it goes on
    // from there, from row 15 to 14, so mouse and keys share one position.
    terminal.MoveMouse(20, 15);
    ASSERT_TRUE(terminal.WaitUntil([&] { return Highlighted(terminal, 15); })) << terminal.Dump();
    EXPECT_FALSE(Highlighted(terminal, 10));
    terminal.PressKey(VTERM_KEY_UP);
    ASSERT_TRUE(terminal.WaitUntil([&] { return Highlighted(terminal, 14); })) << terminal.Dump();

    // A click on row 8 opens the help, whose pages then advance by Enter and by a function key
    // alike.
    terminal.ClickMouse(20, 8);
    ASSERT_TRUE(terminal.WaitForText("F u n k t i o n s b e s c h r e i b u n g"))
        << terminal.Dump();
    terminal.PressKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(terminal.WaitForText("f5:  Erfassung:")) << terminal.Dump();
    terminal.PressFunctionKey(1);  // one key: one page on, no second page from its tail
    ASSERT_TRUE(terminal.WaitForText("f9: Bildschirm / Drucker Umschalter.")) << terminal.Dump();
    terminal.PressKey(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    EXPECT_TRUE(Highlighted(terminal, 8));
    // A beep would mean that one of the inputs above was not accepted.
    EXPECT_EQ(terminal.Bells(), 0);

    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(), 0);
    // The file of a run without any entry: 58,288 zero bytes and a final byte of 1, together the
    // 58,289 bytes that the hangup test expects too.
    std::string expected(58'288, '\0');
    expected += '\x01';
    EXPECT_EQ(terminal.ReadFile("GANDELOR.DAT"), expected);
    EXPECT_FALSE(terminal.AlternateScreen());
}

// Idle in the menu the program sleeps until the next minute, and then the status line changes.
TEST(GandelorTerminalTest, TheStatusLineFollowsTheClockWhileTheMenuWaits) {
    PtyTerminal terminal("gandelor", AtFixedTime({}, 60));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    // Two minutes in a row, so that a status line that is renewed only once does not pass.
    for (const char* time : {" Zeit: 9:06 ", " Zeit: 9:07 "})
        ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.TextAt(66, 24, 12) == time; }))
            << terminal.Dump();
    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

// Every change is saved when the menu is back: an end there has nothing left to write.
TEST(GandelorTerminalTest, AHangupAtTheMenuEndsWithoutWritingTheFile) {
    PtyTerminal terminal("gandelor", AtFixedTime());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    const auto path = terminal.Directory() / "GANDELOR.DAT";
    // The file already exists when the title screen is up. Its time is set to a value that no
    // write would give it, so even a write of the same bytes would show in the comparison below.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type{});

    terminal.Signal(SIGHUP);
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(path), std::filesystem::file_time_type{});
    EXPECT_EQ(terminal.ReadFile("GANDELOR.DAT").size(), 58'289u);
}

}  // namespace
}  // namespace gandelor::test
