// GANDELOR under terminal types without colours or without a cursor to place.

#include <gtest/gtest.h>

#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"

namespace gandelor::test {
namespace {

TEST(PlainTerminalsTest, WithoutColoursEveryColouredBackgroundIsReverseVideo) {
    PtyTerminal::Options options = AtFixedTime();
    // A vt100 can place the cursor and show reverse video, but its terminfo entry has no colours.
    options.TerminalType = "vt100";
    PtyTerminal terminal("gandelor", options);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    const auto reverse = [&](int column, int row) { return terminal.ReverseAt(column, row); };
    EXPECT_TRUE(reverse(31, 1)) << "title bar, Yellow on Green";
    EXPECT_TRUE(reverse(33, 3)) << "name, White on LightRed";
    EXPECT_TRUE(reverse(66, 24)) << "clock, White on Green";
    EXPECT_FALSE(reverse(1, 1)) << "frame, on Black";
    EXPECT_FALSE(reverse(7, 19)) << "menu line, Yellow on Black";
    // Columns 7 and 20 are both checked, so that a highlight covering only the start of the menu
    // line fails.
    EXPECT_TRUE(reverse(7, 8) && reverse(20, 8)) << "the highlight, White on Blue";
    EXPECT_EQ(terminal.BackgroundAt(7, 8), -1);  // no colour is sent

    terminal.PressKey(VTERM_KEY_DOWN);
    // Waits for the screen to settle as well, since the new row may turn reverse before the old
    // one is cleared, and the next checks need both done.
    ASSERT_TRUE(terminal.WaitUntil([&] { return reverse(7, 9) && Settled(terminal); }))
        << terminal.Dump();
    EXPECT_FALSE(reverse(7, 8));
    EXPECT_FALSE(reverse(20, 8));
    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

TEST(PlainTerminalsTest, TypesThatCannotShowTheScreenAreRefusedAtStart) {
    // Each type is refused for a different reason. The first two need their entries in the
    // machine's terminfo database; without them the message would be the one for an unknown type.
    const struct {
        const char* Type;
        const char* Message;
    } cases[] = {
        {"dumb", "GANDELOR: Terminaltyp \"dumb\" ohne Cursorpositionierung (terminfo)."},
        {"vt52", "GANDELOR: Terminaltyp \"vt52\" ohne Farben und ohne inverse Schrift (terminfo)."},
        {"kein-terminal", "GANDELOR: Unbekannter Terminaltyp \"kein-terminal\" (terminfo)."},
    };
    for (const auto& c : cases) {
        // Adds the terminal type to any failure inside the loop.
        SCOPED_TRACE(c.Type);
        PtyTerminal::Options options = AtFixedTime();
        options.TerminalType = c.Type;
        PtyTerminal terminal("gandelor", options);
        // Comes first, so that the checks below see the finished output.
        EXPECT_EQ(terminal.WaitForExit(), 1);
        EXPECT_TRUE(terminal.ScreenContains(c.Message)) << terminal.Dump();
        // This sequence turns on xterm's reporting of all mouse movement; its absence shows that
        // the refusal comes before the mouse is set up.
        EXPECT_EQ(terminal.Output().find("\033[?1003h"), std::string::npos);
        EXPECT_TRUE(terminal.ReadFile("GANDELOR.DAT").empty());
    }
}

}  // namespace
}  // namespace gandelor::test
