// GANDELOR under the terminal types it meets: the title screen, the project chooser and the report
// with their frames, umlauts and colours, the keys as each type sends them, and the mouse where
// the terminal reports it. With 8 colours a bright text colour shows as bold in its dark twin and
// a bright background as its dark twin. The Linux console reports no mouse to programs: there the
// keys alone must reach everything.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

// The bytes a terminal sends for the keys the tests press.
struct KeyBytes {
    std::string_view Up;
    std::string_view Down;
    std::string_view F8;
    std::string_view F10;
    // GNU screen's entry names no shifted function keys, so the tests send these bytes straight to
    // the program instead of taking them from the terminal description.
    std::string_view ShiftF7;
};

// xterm and its kin in application cursor mode (the program switches it on); GNU screen's entry
// names no shifted function keys and passes on those of the terminal it runs in.
constexpr KeyBytes XtermKeys = {"\033OA", "\033OB", "\033[19~", "\033[21~", "\033[18;2~"};
// Cursor keys come as CSI here, not as the SS3 of application cursor mode, and Shift-F7 has a code
// of its own instead of F7's with a modifier.
constexpr KeyBytes LinuxConsoleKeys = {"\033[A", "\033[B", "\033[19~", "\033[21~", "\033[31~"};

// One parameter of the suite. Type is handed to the program as its terminal type and also gives
// the test its name.
struct TerminalKind {
    std::string_view Type;
    // Chooses which of a ColourCheck's two expectations counts.
    bool SixteenColours;
    // Where false, the tests reach the same rows with cursor keys and Enter, so the expectations
    // after each branch are shared.
    bool ReportsMouse;
    KeyBytes Keys;
};

// googletest finds this by argument-dependent lookup when it prints a parameter; otherwise it
// would dump the struct's bytes.
void PrintTo(const TerminalKind& kind, std::ostream* out) {
    *out << kind.Type;
}

// A cell's colours as the terminal shows them: palette indices and boldness.
struct Shown {
    int Foreground;
    int Background;
    bool Bold;
    bool operator==(const Shown&) const = default;
};

// EXPECT_EQ prints both sides with this when they differ, such as "15 on 4" against "7 on 4 bold".
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.Foreground << " on " << shown.Background << (shown.Bold ? " bold" : "");
}

// A DOS colour pair at a cell, as 16 colours and as 8 colours show it.
struct ColourCheck {
    // Columns and rows count from 1, up to 80 and 24.
    int Column;
    int Row;
    Shown Sixteen;
    // Follows from Sixteen: a colour of 8 or more loses 8, and only the text colour turns that
    // into bold. White on LightRed, 15 on 9, becomes 7 on 1 bold; Black on White, 0 on 15, becomes
    // 0 on 7 without bold.
    Shown Eight;
    std::string_view What;
};

// Holds only for the screen as it stands after the start, with the highlight on row 8. Once the
// highlight moves, the check at row 8 no longer fits.
const ColourCheck TitleScreenColours[] = {
    {1, 1, {2, 0, false}, {2, 0, false}, "frame, Green on Black"},
    {33, 1, {11, 2, false}, {3, 2, true}, "title, Yellow on Green"},
    {33, 3, {15, 9, false}, {7, 1, true}, "program name, White on LightRed"},
    {7, 8, {15, 4, false}, {7, 4, true}, "highlighted menu line, White on Blue"},
    {7, 19, {11, 0, false}, {3, 0, true}, "menu line, Yellow on Black"},
    {61, 21, {10, 0, false}, {2, 0, true}, "output switch, LightGreen on Black"},
    {67, 24, {15, 2, false}, {7, 2, true}, "status line, White on Green"},
};

// Needs the highlight on the second project, row 4, with row 3 plain. The chooser opens on row 3,
// so the test moves the highlight before it compares these.
const ColourCheck ChooserColours[] = {
    {1, 1, {11, 0, false}, {3, 0, true}, "frame, Yellow on Black"},
    {35, 1, {0, 15, false}, {0, 7, false}, "title, Black on White"},
    {20, 4, {15, 4, false}, {7, 4, true}, "highlighted project, White on Blue"},
    {20, 3, {10, 0, false}, {2, 0, true}, "project, LightGreen on Black"},
    {15, 8, {14, 0, false}, {6, 0, true}, "prompt, LightCyan on Black"},
};

const ColourCheck ReportColours[] = {
    {7, 2, {11, 0, false}, {3, 0, true}, "heading, Yellow on Black"},
    {4, 3, {14, 0, false}, {6, 0, true}, "entry line, LightCyan on Black"},
    {61, 6, {15, 0, false}, {7, 0, true}, "balance, White on Black"},
    {4, 24, {15, 2, false}, {7, 2, true}, "entry range, White on Green"},
    {28, 24, {10, 0, false}, {2, 0, true}, "end prompt, LightGreen on Black"},
};

class TerminalMatrixTest : public ::testing::TestWithParam<TerminalKind> {
  protected:
    // The record file has to be written before emplace, which starts the program on that
    // directory. The options depend on the directory and the parameter, which is why the terminal
    // is an optional filled here and not an initialised member.
    TerminalMatrixTest() {
        WriteRecordFile(directory / "GANDELOR.DAT", Fixture.Build());
        PtyTerminal::Options options = AtFixedTime(directory.Path());
        options.TerminalType = Kind().Type;
        terminal.emplace("gandelor", options);
    }

    static const TerminalKind& Kind() { return GetParam(); }
    static const KeyBytes& Keys() { return Kind().Keys; }

    // Reads the cells as they are now, without waiting, so call it only after one of the waits
    // below. EXPECT lets the remaining cells be checked after a mismatch.
    void ExpectColours(std::span<const ColourCheck> checks) const {
        for (const ColourCheck& check : checks) {
            const Shown shown{terminal->ForegroundAt(check.Column, check.Row),
                              terminal->BackgroundAt(check.Column, check.Row),
                              terminal->BoldAt(check.Column, check.Row)};
            EXPECT_EQ(shown, Kind().SixteenColours ? check.Sixteen : check.Eight) << check.What;
        }
    }

    // In 8 colours too the highlight's background is Blue.
    bool Highlighted(int column, int row) const {
        return terminal->BackgroundAt(column, row) == AnsiBlue;
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The text alone does
    // not suffice: the screen must also have settled before cells are compared.
    void WaitForTitleScreen() {
        ASSERT_TRUE(terminal->WaitUntil([&] {
            return terminal->TextAt(60, 21, 17) == " BILDSCHIRM aktiv" && Settled(*terminal);
        })) << terminal->Dump();
    }

    void WaitForChooser() {
        ASSERT_TRUE(WaitForSettledText(
            *terminal, "W\u00e4hlen Sie ein Projekt. [Maus oder Cursor.] (ESC = MENU)"))
            << terminal->Dump();
    }

    void WaitForReportEnd() {
        ASSERT_TRUE(
            WaitForSettledText(*terminal, "E  N  D  E     T a s t e   d r \u00fc c k e n   !"))
            << terminal->Dump();
    }

    // The frame is the same double line on the title screen, the chooser and the report, so one
    // check serves all three: four corners and the left side at row 12.
    void ExpectFrame() const {
        EXPECT_EQ(terminal->CharAt(1, 1), U'\u2554');
        EXPECT_EQ(terminal->CharAt(80, 1), U'\u2557');
        EXPECT_EQ(terminal->CharAt(1, 12), U'\u2551');
        EXPECT_EQ(terminal->CharAt(1, 24), U'\u255a');
        EXPECT_EQ(terminal->CharAt(80, 24), U'\u255d');
    }

    inline static const RecordBuilder Fixture = RecordBuilder()
                                                    .Project(1,
                                                             "B\x81ro M\x81ller, Umbau Stra\xe1"
                                                             "enseite")
                                                    .Project(2, "Gartenplanung K\x94hler")
                                                    .Project(3, "Software")
                                                    .Rates({80, 95})
                                                    .Ended(1, "1.3.1996 8:00", "12:15", 1)
                                                    .Billed(1, "1.3.1996 13:00", "17:30", 2)
                                                    .Ended(1, "4.3.1996 8:30", "16:45", 1);

    // Declared before the terminal, so it is destroyed after it and the directory outlasts the
    // program running in it.
    TempDirectory directory;
    std::optional<PtyTerminal> terminal;
};

TEST_P(TerminalMatrixTest, TitleScreenShowsFramesUmlautsAndColours) {
    WaitForTitleScreen();
    ExpectFrame();
    EXPECT_EQ(terminal->TextAt(3, 2, 3), " \u2554\u2550");
    EXPECT_EQ(terminal->TextAt(4, 4, 2), "\u255f\u2500");
    EXPECT_EQ(terminal->TextAt(33, 3, 15), "G A N D E L O R");
    // The length counts cells, not bytes: the text fills 54 columns although its two umlauts take
    // two bytes each in UTF-8.
    EXPECT_EQ(terminal->TextAt(7, 17, 54),
              " Shift f1   =  J\u00fcngsten Eintrag Projektbeginn l\u00f6schen ");
    EXPECT_EQ(terminal->TextAt(7, 19, 58),
              " Shift f6   =  \u00c4ndern von Verrechnungss\u00e4tzen in Projekten ");
    ExpectColours(TitleScreenColours);
}

TEST_P(TerminalMatrixTest, ProjectChooserAndReportFollowKeysAndMouse) {
    WaitForTitleScreen();
    terminal->SendBytes(Keys().F8);
    WaitForChooser();
    EXPECT_EQ(terminal->TextAt(15, 3, 39),
              "  1 =  B\u00fcro M\u00fcller, Umbau Stra\u00dfenseite ");
    EXPECT_EQ(terminal->TextAt(15, 4, 28), "  2 =  Gartenplanung K\u00f6hler ");
    EXPECT_TRUE(Highlighted(20, 3));

    if (Kind().ReportsMouse) {
        // Moving the pointer, without a click, is enough to highlight row 5, the third project.
        terminal->MoveMouse(30, 5);
        ASSERT_TRUE(terminal->WaitUntil([&] { return Highlighted(20, 5); })) << terminal->Dump();
    } else {
        terminal->SendBytes(Keys().Down);
        terminal->SendBytes(Keys().Down);
        ASSERT_TRUE(terminal->WaitUntil([&] { return Highlighted(20, 5); })) << terminal->Dump();
    }
    terminal->SendBytes(Keys().Up);
    // Waits for the old row to lose the highlight as well, since the screen may be seen halfway
    // through a redraw.
    ASSERT_TRUE(terminal->WaitUntil([&] { return Highlighted(20, 4) && !Highlighted(20, 5); }))
        << terminal->Dump();
    ExpectFrame();
    EXPECT_EQ(terminal->TextAt(34, 1, 14), " Datenausgabe ");
    ExpectColours(ChooserColours);

    terminal->SendBytes(Keys().Up);
    // Both ways choose project 1: the click lands on its row 3, and Enter takes the row that Up
    // has just reached from row 4.
    if (Kind().ReportsMouse)
        terminal->ClickMouse(50, 3);
    else
        terminal->SendBytes("\r");
    WaitForReportEnd();
    ExpectFrame();
    EXPECT_EQ(terminal->TextAt(25, 1, 33), " B\u00fcro M\u00fcller, Umbau Stra\u00dfenseite ");
    // 8:00 to 12:15 is 4:15, and 4.25 hours at 80 make 340.00.
    EXPECT_EQ(terminal->RowText(3),
              "\u2551  01.03.1996   8:00   01.03.1996  12:15    4:15    4:15   1= 80,-   "
              "340.00 DM \u2551");
    // The sum of the two entries of 1 March: 340.00 plus 4.5 hours at 95, 427.50, makes 767.50.
    // The entry of 4 March, 8.25 hours at 80, is not in it.
    EXPECT_EQ(terminal->TextAt(61, 6, 18), "Saldo:   767.50 DM");
    EXPECT_EQ(terminal->TextAt(4, 24, 17), " Eintrag 1 bis 3 ");
    ExpectColours(ReportColours);

    // The right button, with the pointer on the row the menu highlights afterwards (the pointer's
    // row wins over the command's own line once the pointer moves).
    if (Kind().ReportsMouse)
        terminal->ClickMouse(40, 16, 3);
    else
        terminal->SendBytes("\r");
    WaitForTitleScreen();
    // Row 16 is the line of F8, the command just left, so the keys end up there without a pointer.
    EXPECT_TRUE(Highlighted(7, 16)) << terminal->Dump();
}

TEST_P(TerminalMatrixTest, CursorKeysAndEnterReachTheHelpFunctionKeysTheirCommandsF10Saves) {
    WaitForTitleScreen();
    terminal->SendBytes(Keys().ShiftF7);
    // The heading tells this command apart from the report, whose chooser shows the same prompt.
    ASSERT_TRUE(terminal->WaitForText(" Abrechnung l\u00f6schen ")) << terminal->Dump();
    WaitForChooser();
    // ESC directly followed by another key would read as Alt and that key, so the title screen is
    // awaited before more is sent.
    terminal->SendBytes("\033");
    WaitForTitleScreen();
    ASSERT_TRUE(Highlighted(7, 20)) << terminal->Dump();

    // Alt-F1, which desktops and the Linux console keep for themselves, on its menu line.
    for (int row = 20; row > 8; --row) terminal->SendBytes(Keys().Up);
    // Twelve Ups sent without a pause lead from row 20 to row 8; a lost one would leave the
    // highlight short of it.
    ASSERT_TRUE(terminal->WaitUntil([&] { return Highlighted(7, 8); })) << terminal->Dump();
    terminal->SendBytes("\r");
    ASSERT_TRUE(terminal->WaitForText("F u n k t i o n s b e s c h r e i b u n g"))
        << terminal->Dump();
    terminal->SendBytes("\033");
    WaitForTitleScreen();

    terminal->SendBytes(Keys().F10);
    EXPECT_EQ(terminal->WaitForExit(), 0);
    // Read only after the exit, when F10 has saved. The deletion was cancelled with ESC, so the
    // record must equal the one written at the start.
    EXPECT_TRUE(SameRecord(ReadRecordFile(directory / "GANDELOR.DAT"), Fixture.Build()));
    // The program must hand the terminal back as it found it: mouse reporting off and the normal
    // screen showing.
    EXPECT_EQ(terminal->MouseMode(), VTERM_PROP_MOUSE_NONE);
    EXPECT_FALSE(terminal->AlternateScreen());
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalMatrixTest,
                         ::testing::Values(TerminalKind{"xterm-256color", true, true, XtermKeys},
                                           TerminalKind{"xterm", false, true, XtermKeys},
                                           TerminalKind{"screen-256color", true, true, XtermKeys},
                                           TerminalKind{"tmux-256color", true, true, XtermKeys},
                                           TerminalKind{"linux", false, false, LinuxConsoleKeys}),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names, so "xterm-256color" becomes "xterm_256color".
                             std::string name(info.param.Type);
                             for (char& character : name)
                                 if (character == '-') character = '_';
                             return name;
                         });

}  // namespace
}  // namespace gandelor::test
