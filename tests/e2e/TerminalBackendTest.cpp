// The terminal back end in a real terminal: the key echo program under libvterm.

#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "PtyTerminal.h"

namespace gandelor::test {
namespace {

// The tests watch this program from two sides: the emulator's screen shows what it drew, and
// events.log tells which keys, mouse events and steps it saw. The two are not in step, so a test
// waits for the one it is about to check.
constexpr const char* Program = "key_echo_program";

// The lines of the program's log that begin with `kind`.
std::vector<std::string> LogLines(const PtyTerminal& terminal, const std::string& kind) {
    std::vector<std::string> lines;
    std::istringstream log(terminal.ReadFile("events.log"));
    // The blank after the kind keeps a longer word with the same beginning out. The lines stay in
    // the order of the log, which the comparisons with a list of keys rely on.
    for (std::string line; std::getline(log, line);)
        if (line.starts_with(kind + " ")) lines.push_back(line);
    return lines;
}

// The test program's screen has arrived whole: its text and the frame's last corner. A repaint
// may reach the emulator in more than one read.
bool ScreenDrawn(const PtyTerminal& terminal) {
    return terminal.ScreenContains("Tastentest") && terminal.CharAt(80, 24) == U'\u255d';
}

// Both waits are needed: the log may say "ready" before the drawing has reached the emulator. A
// failed ASSERT returns from this helper only, so the calling test goes on to its own checks.
void WaitUntilReady(PtyTerminal& terminal) {
    ASSERT_TRUE(terminal.WaitForFileText("events.log", "ready\n")) << terminal.Dump();
    ASSERT_TRUE(terminal.WaitUntil([&] { return ScreenDrawn(terminal); })) << terminal.Dump();
}

TEST(TerminalBackend, DrawsTheFrameTheUmlautAndTheColouredCell) {
    PtyTerminal terminal(Program);
    WaitUntilReady(terminal);
    EXPECT_EQ(terminal.CharAt(1, 1), U'\u2554');
    EXPECT_EQ(terminal.CharAt(80, 1), U'\u2557');
    EXPECT_EQ(terminal.CharAt(80, 12), U'\u2551');
    EXPECT_EQ(terminal.CharAt(1, 24), U'\u255a');
    EXPECT_EQ(terminal.CharAt(80, 24), U'\u255d');
    // The 21 counts cells, not bytes: each umlaut takes one cell though it is two bytes in UTF-8.
    // Starting at column 30, the title ends at column 50.
    EXPECT_EQ(terminal.TextAt(30, 1, 21), " Tastentest f\u00fcr M\u00e4rz ");
    EXPECT_EQ(terminal.ForegroundAt(1, 1), 14);  // LightCyan
    EXPECT_EQ(terminal.BackgroundAt(1, 1), 0);
    EXPECT_EQ(terminal.CharAt(10, 5), U'X');
    EXPECT_EQ(terminal.ForegroundAt(10, 5), 11);  // Yellow
    EXPECT_EQ(terminal.BackgroundAt(10, 5), 4);   // on Blue
    EXPECT_EQ(terminal.CursorPosition(), std::make_pair(1, 7));
    EXPECT_TRUE(terminal.AlternateScreen());
    // This mode reports movement even with no button held, which the driver needs to follow the
    // pointer between clicks.
    EXPECT_EQ(terminal.MouseMode(), VTERM_PROP_MOUSE_MOVE);
}

// With eight colours a bright one is shown as its dark partner, 8 lower, in bold: Yellow 11
// becomes 3 and LightCyan 14 becomes 6. The blue background 4 is below 8 and stays as it is.
TEST(TerminalBackend, EightColourTerminalShowsBrightAsBoldAndDarkBackground) {
    PtyTerminal terminal(Program, "xterm");
    WaitUntilReady(terminal);
    EXPECT_EQ(terminal.ForegroundAt(10, 5), 3);
    EXPECT_TRUE(terminal.BoldAt(10, 5));
    EXPECT_EQ(terminal.BackgroundAt(10, 5), 4);
    EXPECT_EQ(terminal.ForegroundAt(1, 1), 6);
    EXPECT_TRUE(terminal.BoldAt(1, 1));
}

class KeysUnder : public ::testing::TestWithParam<const char*> {};

// Keys without a character are logged as 0 and a second code. Function keys count up from F1 in
// each group: F10 is 59 + 9 = 68, Shift-F7 is 84 + 6 = 90 and Alt-F7 is 104 + 6 = 110.
TEST_P(KeysUnder, ArriveAsThePcsCodes) {
    PtyTerminal terminal(Program, GetParam());
    WaitUntilReady(terminal);
    struct Press {
        VTermKey Key;
        VTermModifier Modifiers;
        const char* Logged;
    };
    const auto F = [](int n) { return static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)); };
    const std::vector<Press> presses = {
        {F(1), VTERM_MOD_NONE, "key 0 59"},
        {F(1), VTERM_MOD_SHIFT, "key 0 84"},
        {F(1), VTERM_MOD_ALT, "key 0 104"},
        {F(10), VTERM_MOD_NONE, "key 0 68"},
        {F(7), VTERM_MOD_SHIFT, "key 0 90"},
        {F(2), VTERM_MOD_SHIFT, "key 0 85"},
        {F(6), VTERM_MOD_SHIFT, "key 0 89"},
        {F(8), VTERM_MOD_SHIFT, "key 0 91"},
        {F(7), VTERM_MOD_ALT, "key 0 110"},
        {VTERM_KEY_UP, VTERM_MOD_NONE, "key 0 72"},
        {VTERM_KEY_DOWN, VTERM_MOD_NONE, "key 0 80"},
        {VTERM_KEY_LEFT, VTERM_MOD_NONE, "key 0 75"},
        {VTERM_KEY_RIGHT, VTERM_MOD_NONE, "key 0 77"},
        {VTERM_KEY_HOME, VTERM_MOD_NONE, "key 0 71"},
        {VTERM_KEY_END, VTERM_MOD_NONE, "key 0 79"},
        {VTERM_KEY_PAGEUP, VTERM_MOD_NONE, "key 0 73"},
        {VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE, "key 0 81"},
        {VTERM_KEY_INS, VTERM_MOD_NONE, "key 0 82"},
        {VTERM_KEY_DEL, VTERM_MOD_NONE, "key 0 83"},
        {VTERM_KEY_ENTER, VTERM_MOD_NONE, "key 13"},
        {VTERM_KEY_BACKSPACE, VTERM_MOD_NONE, "key 127"},
    };
    // One at a time, each logged before the next is sent: a failure names its key.
    std::vector<std::string> expected;
    for (const Press& press : presses) {
        terminal.PressKey(press.Key, press.Modifiers);
        expected.push_back(press.Logged);
        // The line break closes the match, since "key 13" is also the beginning of "key 132".
        ASSERT_TRUE(terminal.WaitForFileText("events.log", std::string(press.Logged) + "\n"));
    }
    // Two bytes in UTF-8, but one key: 132 is the letter's code in the PC's code page 437.
    terminal.Type("\u00e4");
    expected.push_back("key 132");
    terminal.Type("d", VTERM_MOD_ALT);  // ESC d: the PC's Alt-D
    expected.push_back("key 0 32");
    terminal.Type("c", VTERM_MOD_CTRL);  // no signal: the break check is off
    expected.push_back("key 3");
    ASSERT_TRUE(terminal.WaitForFileText("events.log", "key 3\n"))
        << terminal.ReadFile("events.log");
    // The waits above prove only that each line came. Comparing the whole list also finds a key
    // that was logged twice, in the wrong place or without being pressed.
    EXPECT_EQ(LogLines(terminal, "key"), expected);
    EXPECT_TRUE(terminal.WaitForText("Taste: 3")) << terminal.Dump();
}

// Terminal types differ in the sequences they send for the same key, so the whole table runs once
// under each of them and must give the same codes.
INSTANTIATE_TEST_SUITE_P(TerminalTypes, KeysUnder,
                         ::testing::Values("xterm-256color", "xterm", "tmux-256color", "screen"));

// Sent while the program beeps: far more bytes wait than the type-ahead takes, so its reads end
// inside sequences and characters, which must neither be dropped nor cut off by the escape delay.
TEST(TerminalBackend, AFloodBeyondTheTypeAheadArrivesWholeAndInOrder) {
    PtyTerminal terminal(Program);
    WaitUntilReady(terminal);
    std::string flood = "b";
    std::vector<std::string> expected = {"key 98"};
    // Each round adds six bytes and three keys: the up arrow as a three-byte sequence, a two-byte
    // letter and a plain one. 1500 rounds make 9000 bytes and 4500 keys, between the "b" that
    // starts the beep and the "q".
    for (int i = 0; i < 1500; ++i) {
        flood +=
            "\033OA"
            "\u00e4"
            "x";
        expected.insert(expected.end(), {"key 0 72", "key 132", "key 120"});
    }
    // The "q" travels at the end of the same flood, so the program's exit means that it has read
    // its way through everything before it.
    terminal.SendBytes(flood + "q");
    expected.push_back("key 113");
    ASSERT_TRUE(terminal.WaitForExit());
    EXPECT_EQ(LogLines(terminal, "key"), expected);
}

TEST(TerminalBackend, EscAloneIsTheEscKeyAfterTheEscapeDelay) {
    PtyTerminal terminal(Program);
    WaitUntilReady(terminal);
    terminal.PressKey(VTERM_KEY_ESCAPE);
    // The "x" must not follow until Esc is logged: sent right behind it, the two would look like
    // Alt and a letter, as ESC d does in the key table.
    ASSERT_TRUE(terminal.WaitForFileText("events.log", "key 27\n"));
    terminal.Type("x");
    ASSERT_TRUE(terminal.WaitForFileText("events.log", "key 120\n"));
    EXPECT_EQ(LogLines(terminal, "key"), (std::vector<std::string>{"key 27", "key 120"}));
}

TEST(TerminalBackend, MouseFeedsTheDriverWithTheCellUnderThePointer) {
    PtyTerminal terminal(Program);
    WaitUntilReady(terminal);
    // The logged position is the cell multiplied by 8 in both directions: 10 and 7 give 80 and 56,
    // and 12 and 9 below give 96 and 72.
    terminal.MoveMouse(10, 7);
    ASSERT_TRUE(terminal.WaitForFileText("events.log", "mouse 80 56\n"));
    terminal.ClickMouse(12, 9);
    ASSERT_TRUE(terminal.WaitForFileText("events.log", "press 0 1\n"));
    EXPECT_TRUE(terminal.WaitForFileText("events.log", "mouse 96 72\n"));
    // The third button is logged as 1, where the plain click before was logged as 0.
    terminal.ClickMouse(12, 9, 3);
    EXPECT_TRUE(terminal.WaitForFileText("events.log", "press 1 1\n"));
}

TEST(TerminalBackend, BeepRingsTheBellOncePerTone) {
    PtyTerminal terminal(Program);
    WaitUntilReady(terminal);
    terminal.Type("b");
    terminal.Type("q");
    ASSERT_TRUE(terminal.WaitForExit());
    // A single "b" plays two tones. The "q" lets the test wait for the exit, after which no
    // further bell can come.
    EXPECT_EQ(terminal.Bells(), 2);
}

TEST(TerminalBackend, LinuxConsoleBellGetsPitchAndLength) {
    PtyTerminal terminal(Program, "linux");
    WaitUntilReady(terminal);
    terminal.Type("b");
    terminal.Type("q");
    ASSERT_TRUE(terminal.WaitForExit());
    // On the Linux console, sequence 10 sets the bell's pitch in hertz and 11 its length in
    // milliseconds, so the two tones are 400 and 320 Hz for 85 ms each.
    EXPECT_NE(terminal.Output().find("\033[10;400]\033[11;85]\a"), std::string::npos);
    EXPECT_NE(terminal.Output().find("\033[10;320]\033[11;85]\a"), std::string::npos);
    // Without a number the same sequences restore the console's defaults. They must be the last
    // output, because the console would keep the changed bell after the program has ended.
    EXPECT_TRUE(terminal.Output().ends_with("\033[10]\033[11]"));
}

TEST(TerminalBackend, PrintsToLpt1PrnInTheWorkingDirectory) {
    // The program inherits the test's environment, so the variable has to go before the terminal
    // is started; a printer set by the tester could otherwise take the output.
    unsetenv("GANDELOR_PRINTER");
    PtyTerminal terminal(Program);
    WaitUntilReady(terminal);
    terminal.Type("p");
    ASSERT_TRUE(terminal.WaitForFileText("events.log", "printed 1\n"));
    EXPECT_EQ(terminal.ReadFile("LPT1.PRN"), "Druck\r\n");
}

struct WayOut {
    const char* Name;
    int Signal;  // 0: the program ends by itself, after the key
    const char* Key;
    // What WaitForExit must return; for the crash this is 128 plus the signal's number, as shells
    // report it.
    int Status;
    // A connected piece of the log, so it fixes the order of its lines too: "end requested" must
    // come directly before "terminal given back".
    const char* Logged;
};

void PrintTo(const WayOut& wayOut, std::ostream* out) {
    *out << wayOut.Name;
}

class TerminalRestored : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalRestored, OnEveryWayOut) {
    PtyTerminal terminal(Program);
    WaitUntilReady(terminal);
    // Without this check the test could pass on a terminal whose mouse mode was never switched on.
    ASSERT_EQ(terminal.MouseMode(), VTERM_PROP_MOUSE_MOVE);
    if (GetParam().Signal == 0)
        terminal.Type(GetParam().Key);
    else
        terminal.Signal(GetParam().Signal);
    const auto status = terminal.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, GetParam().Status);
    EXPECT_NE(terminal.ReadFile("events.log").find(GetParam().Logged), std::string::npos);
    EXPECT_EQ(terminal.MouseMode(), VTERM_PROP_MOUSE_NONE);
    EXPECT_FALSE(terminal.AlternateScreen());
    const std::string& output = terminal.Output();
    ASSERT_NE(output.find("\033[?2004h"), std::string::npos);  // bracketed paste, on and off
    ASSERT_NE(output.rfind("\033[?2004l"), std::string::npos);
    // The program may switch bracketed paste more than once, so the last "off" has to come after
    // the last "on".
    EXPECT_GT(output.rfind("\033[?2004l"), output.rfind("\033[?2004h"));
    // Line input, echo and signal keys belong to the terminal device and outlast the program. If
    // they stayed off, the shell would get the user's typing unechoed and Ctrl-C would do nothing.
    const termios settings = terminal.Settings();
    EXPECT_TRUE(settings.c_lflag & ICANON);
    EXPECT_TRUE(settings.c_lflag & ECHO);
    EXPECT_TRUE(settings.c_lflag & ISIG);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TerminalRestored,
    ::testing::Values(WayOut{"NormalEnd", 0, "q", 0, "key 113\nterminal given back\n"},
                      WayOut{"Exception", 0, "e", 1, "key 101\nerror on purpose\n"},
                      WayOut{"Sigterm", SIGTERM, "", 0, "end requested\nterminal given back\n"},
                      WayOut{"Sighup", SIGHUP, "", 0, "end requested\nterminal given back\n"},
                      WayOut{"Sigint", SIGINT, "", 0, "end requested\nterminal given back\n"},
                      WayOut{"Sigsegv", SIGSEGV, "", 128 + SIGSEGV, "ready\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

PtyTerminal::Options Sized(int columns, int rows) {
    PtyTerminal::Options options;
    options.Columns = columns;
    options.Rows = rows;
    return options;
}

// One row short of the 25 the program asks for. WaitUntilReady cannot be used at the start, since
// it waits for the drawn frame and the notice stands in its place.
TEST(TerminalBackend, TooSmallTerminalShowsANoticeUntilItIsLargeEnough) {
    PtyTerminal terminal(Program, Sized(80, 24));
    ASSERT_TRUE(
        terminal.WaitForText("Bitte das Terminal auf mindestens 80 \u00d7 25 Zeichen "
                             "vergr\u00f6\u00dfern."))
        << terminal.Dump();
    // The request to the terminal names rows before columns, the reverse of Sized and Resize.
    EXPECT_NE(terminal.Output().find("\033[8;25;80t"), std::string::npos);
    terminal.Resize(80, 25);
    // The frame being there is not enough: a repaint may arrive in parts, so the wait also asks
    // for the notice to be gone.
    ASSERT_TRUE(terminal.WaitUntil([&] {
        return ScreenDrawn(terminal) && !terminal.ScreenContains("Bitte");
    })) << terminal.Dump();
}

TEST(TerminalBackend, TerminalThatGrowsWhenAskedShowsTheScreenAtOnce) {
    PtyTerminal::Options options = Sized(80, 24);
    // The emulator now grants the size request, so the same 80 by 24 start must lead to the full
    // screen without a Resize from the test.
    options.HonourResizeRequests = true;
    PtyTerminal terminal(Program, options);
    WaitUntilReady(terminal);
    EXPECT_EQ(terminal.CharAt(80, 24), U'\u255d');
    EXPECT_FALSE(terminal.ScreenContains("Bitte"));
}

TEST(TerminalBackend, LargerTerminalShowsTheScreenTopLeftAndRedrawsAfterResize) {
    PtyTerminal terminal(Program, Sized(100, 30));
    WaitUntilReady(terminal);
    EXPECT_EQ(terminal.CharAt(80, 24), U'\u255d');
    // The cell right of the frame's corner stays blank: the picture keeps its 80 columns and is
    // not stretched to 100.
    EXPECT_EQ(terminal.CharAt(81, 24), U' ');
    terminal.Resize(70, 20);
    // Seeing the notice first matters: otherwise the wait after the next resize could be met by
    // the old drawing, and a missing redraw would go unnoticed.
    ASSERT_TRUE(terminal.WaitForText("Bitte das Terminal")) << terminal.Dump();
    terminal.Resize(120, 40);
    ASSERT_TRUE(terminal.WaitUntil([&] { return ScreenDrawn(terminal); })) << terminal.Dump();
    EXPECT_EQ(terminal.CharAt(1, 1), U'\u2554');
    EXPECT_EQ(terminal.CharAt(10, 5), U'X');
    EXPECT_EQ(terminal.BackgroundAt(10, 5), 4);
}

}  // namespace
}  // namespace gandelor::test
