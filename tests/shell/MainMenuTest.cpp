#include "GandelorFixture.h"
#include "RecordBuilder.h"
#include "platform/VirtualBackend.h"
#include "screen/Colours.h"
#include "shell/HiddenKeys.h"
#include "shell/MainMenu.h"

namespace gandelor {
namespace {

class MainMenuTest : public test::GandelorTest {
  protected:
    int HighlightedRow() const {
        int found = 0;
        for (int row = 8; row <= 22; ++row) {
            if (Highlighted(row)) {
                EXPECT_EQ(found, 0) << "two highlighted lines: " << found << " and " << row;
                found = row;
            }
        }
        return found;
    }
    bool TitleScreenShown() const {
        return TextUnder(31, 1, " O R V A - Software ") == " O R V A - Software ";
    }
    const std::vector<platform::Tone> Beep{{400, 0, 85}, {320, 185, 85}};
};

TEST_F(MainMenuTest, CursorKeysMoveTheHighlightAndStopAtTheEnds) {
    for (int i = 0; i < 20; ++i) Press(Keys::Down);
    EXPECT_EQ(RunToEnd(), std::nullopt);
    EXPECT_EQ(HighlightedRow(), 22);
    EXPECT_EQ(Machine.Mouse().Y(), 176);
    EXPECT_EQ(Machine.Mouse().X(), 7);

    for (int i = 0; i < 20; ++i) Press(Keys::Down);
    for (int i = 0; i < 20; ++i) Press(Keys::Up);
    Press(Keys::Down);
    RunToEnd();
    EXPECT_EQ(HighlightedRow(), 9);
    EXPECT_TRUE(Machine.Tones().empty());
}

TEST_F(MainMenuTest, EnterRunsTheHighlightedLineEvenWithoutAMouse) {
    UseMouse(platform::MouseDriver(false));
    for (int i = 0; i < 20; ++i) Press(Keys::Down);
    Machine.TypeKeys("\r");
    EXPECT_EQ(RunToEnd(), ExitCode::Done);
}

TEST_F(MainMenuTest, EnterRightAfterTheStartOpensTheHelp) {
    Machine.TypeKeys("\r");
    RunToEnd();
    EXPECT_TEXT_AT(1, 2, "                  F u n k t i o n s b e s c h r e i b u n g");
}

TEST_F(MainMenuTest, TheHighlightFollowsThePointerWithinTheMenu) {
    PointAt(13);
    RunToEnd();
    EXPECT_EQ(HighlightedRow(), 13);

    Machine.MoveMouse(0, 199);
    RunToEnd();
    EXPECT_EQ(HighlightedRow(), 22);

    Machine.MoveMouse(0, 0);
    Machine.ClickMouse(1);  // the right button does nothing here
    RunToEnd();
    EXPECT_EQ(HighlightedRow(), 8);
    EXPECT_TRUE(TitleScreenShown());
}

TEST_F(MainMenuTest, ALeftClickRunsTheLineUnderThePointer) {
    PointAt(22);
    Machine.ClickMouse(0);
    Machine.ClickMouse(0);
    EXPECT_EQ(RunToEnd(), ExitCode::Done);
}

// Rows 7 and 23 and the status line: the highlight stands on the nearest menu line, and a click
// there runs nothing, F10's line least of all.
TEST_F(MainMenuTest, AClickBesideTheMenuLinesDoesNothing) {
    for (const int y : {8 * 7, 8 * 23, 8 * 24, 199}) {
        Machine = platform::VirtualBackend();
        Machine.MoveMouse(0, y);
        Machine.ClickMouse(0);
        EXPECT_EQ(RunToEnd(), std::nullopt) << y;
        EXPECT_TRUE(TitleScreenShown()) << y;
        EXPECT_EQ(HighlightedRow(), y < 64 ? 8 : 22) << y;
    }
}

// The right button does nothing in the menu, and the press is not left over for the chooser or
// the printer prompt that comes next: they wait.
TEST_F(MainMenuTest, ARightClickInTheMenuDoesNotAnswerTheNextScreen) {
    test::WriteRecordFile(DataFilePath(), test::RecordBuilder().Projects(1).Build());
    const struct {
        platform::PcKey Key;
        int Column, Row;
        const char* Text;
    } cases[] = {
        {Keys::F8, 15, 6, "Wählen Sie ein Projekt. [Maus oder Cursor.] (ESC = MENU)"},
        {Keys::F9, 19, 11, " D r u c k e r    e i n s c h a l t e n   ! "},
    };
    for (const auto& c : cases) {
        Machine = platform::VirtualBackend();
        Machine.ClickMouse(1);
        Machine.Idle(10);
        Press(c.Key);
        EXPECT_EQ(RunToEnd(), std::nullopt);
        EXPECT_TEXT_AT(c.Column, c.Row, c.Text);
    }
}

TEST_F(MainMenuTest, ACommandReturnsToTheTitleScreenOnItsOwnLine) {
    Press(Keys::F8);
    RunToEnd();
    EXPECT_TRUE(TitleScreenShown());
    EXPECT_EQ(HighlightedRow(), 16);
    EXPECT_EQ(Machine.Mouse().Y(), 128);
    EXPECT_EQ(Machine.Mouse().X(), 1);

    for (const platform::PcKey key : {Keys::ShiftF7, Keys::AltF1}) Press(key);
    Machine.TypeKeys("\x1b");
    RunToEnd();
    EXPECT_EQ(HighlightedRow(), 8);
}

// Whatever line was highlighted before, and however the command was left, the title screen
// comes back with the command's own line highlighted and the pointer on it.
TEST_F(MainMenuTest, EveryCommandReturnsToItsOwnLine) {
    test::WriteRecordFile(DataFilePath(), test::RecordBuilder().Projects(1).Rates({80}).Build());
    const struct {
        platform::PcKey Key;
        const char* Leave;
        int Row;
    } commands[] = {
        {Keys::AltF1, "\x1b", 8},    {Keys::F1, "\x1b", 9},       {Keys::F2, "\x1b", 10},
        {Keys::F3, "0\r", 11},       {Keys::F4, "\r", 12},        {Keys::F5, "0\r", 13},
        {Keys::F6, "\r", 14},        {Keys::F7, "\x1b", 15},      {Keys::F8, "\x1b", 16},
        {Keys::ShiftF1, "\x1b", 17}, {Keys::ShiftF2, "\x1b", 18}, {Keys::ShiftF6, "\x1b", 19},
        {Keys::ShiftF7, "\x1b", 20}, {Keys::F9, "\x1b", 21},
    };
    for (const auto& command : commands) {
        Machine = platform::VirtualBackend();
        for (int i = 0; i < 14; ++i) Press(Keys::Down);  // F10's line, which no command returns to
        Press(command.Key);
        Machine.TypeKeys(command.Leave);
        EXPECT_EQ(RunToEnd(), std::nullopt) << command.Row;
        EXPECT_TRUE(TitleScreenShown()) << command.Row;
        EXPECT_EQ(HighlightedRow(), command.Row);
        EXPECT_EQ(Machine.Mouse().Y(), 8 * command.Row);
    }
}

TEST_F(MainMenuTest, AKeyThatIsNoCommandBeeps) {
    Press(Keys::Down);
    Machine.TypeKeys("\x1b");
    Machine.TypeKey(platform::ExtendedKey(133));  // F11
    Machine.TypeKeys("x");
    Machine.TypeKeys("\x03");  // Ctrl-C breaks nothing: a key like any other
    RunToEnd();
    EXPECT_EQ(Machine.Tones().size(), 4 * Beep.size());
    EXPECT_EQ(HighlightedRow(), 9);
}

// A hundred keys that are no command, waiting together, cost one beep, not 27 s of beeps; the
// cursor key among them still moves the highlight, and the key typed after them beeps anew.
TEST_F(MainMenuTest, KeysOfOneBurstThatAreNoCommandBeepOnce) {
    Machine.TypeBurst(std::string(50, 'x') + Keys::Down.Bytes() + std::string(49, 'x') + "\x1b");
    Machine.TypeKeys("y");
    RunToEnd();
    EXPECT_EQ(Machine.Tones().size(), 2 * Beep.size());
    EXPECT_LT(Machine.ElapsedMs(), 1000);
    EXPECT_EQ(HighlightedRow(), 9);
}

// The burst's one beep covers the chooser that a command key among its keys opened.
TEST_F(MainMenuTest, TheOneBeepOfABurstCoversTheScreensItReaches) {
    test::WriteRecordFile(DataFilePath(), test::RecordBuilder().Projects(2).Build());
    Machine.TypeBurst("x" + Keys::F8.Bytes() + "y\x1b");
    RunToEnd();
    EXPECT_NE(Machine.Transcript().find("W\x84hlen Sie ein Projekt."), std::string::npos);
    EXPECT_EQ(Machine.Tones().size(), Beep.size());
    EXPECT_TRUE(TitleScreenShown());
}

TEST_F(MainMenuTest, ShiftF8ShowsAZeroInTheFrameAndKeepsTheHighlight) {
    Press(Keys::Down);
    Press(Keys::Down);
    Press(Keys::ShiftF8);
    RunToEnd();
    EXPECT_EQ(HighlightedRow(), 10);
    EXPECT_GE(Machine.ElapsedMs(), 200);
    EXPECT_TRUE(Machine.Tones().empty());

    ShowHiddenZero();
    EXPECT_EQ(TextAt(2, 24, 1), "0");
    EXPECT_EQ(ColoursAt(2, 24), std::pair(ColourSet::Black, ColourSet::Green));
}

TEST_F(MainMenuTest, AltF7BeepsThenSpellsOutTheHiddenMessage) {
    Press(Keys::Down);
    Press(Keys::AltF7);
    RunToEnd();
    EXPECT_EQ(Machine.Tones(), Beep);
    EXPECT_GE(Machine.ElapsedMs(), 270 + 28 * 40 + 4000);
    EXPECT_EQ(HighlightedRow(), 9);

    SetColours(ColourSet::Black, ColourSet::Yellow);
    const long start = Machine.ElapsedMs();
    ShowHiddenMessage();
    EXPECT_EQ(Machine.ElapsedMs() - start, 28 * 40 + 4000);
    EXPECT_EQ(TextAt(27, 12, 30), " Zeit ist Geld - GANDELOR 1.0 ");
    EXPECT_EQ(ColoursAt(28, 12), std::pair(ColourSet::Black, ColourSet::LightMagenta));
    EXPECT_EQ(ColoursAt(55, 12), std::pair(ColourSet::Black, ColourSet::LightMagenta));
    EXPECT_EQ(ColoursAt(1, 1), std::pair(ColourSet::Black, ColourSet::Yellow));
}

}  // namespace
}  // namespace gandelor

namespace gandelor {
namespace {

class DispatchTest : public test::GandelorTest {};

// Every command key reaches its own handler: the first screen it shows and waits on.
TEST_F(DispatchTest, EachCommandKeyOpensItsOwnScreen) {
    constexpr int Centred = 0;
    const struct {
        platform::PcKey key;
        int column;
        int row;
        std::string text;  // UTF-8
    } commands[] = {
        {Keys::AltF1, 32, 1, "G A N D E L O R"},
        {Keys::F1, Centred, 1, " Zeiterfassung: Projektbeginn "},
        {Keys::F2, Centred, 1, " Zeiterfassung: Projektende "},
        {Keys::F3, Centred, 1, " Eingabe: Projekte "},
        {Keys::F4, Centred, 1, " Editor: Projekte "},
        {Keys::F5, Centred, 1, " Eingabe: Verrechnungssätze "},
        {Keys::F6, Centred, 1, " Editor: Verrechnungssätze "},
        {Keys::F7, Centred, 1, " Abrechnung "},
        {Keys::F8, Centred, 1, " Datenausgabe "},
        {Keys::F9, 19, 11, " D r u c k e r    e i n s c h a l t e n   ! "},
        {Keys::ShiftF1, Centred, 1, " Projektbeginn löschen "},
        {Keys::ShiftF2, Centred, 1, " Projektende löschen "},
        {Keys::ShiftF6, Centred, 1, " Verrechnungssatz ändern "},
        {Keys::ShiftF7, Centred, 1, " Abrechnung löschen "},
    };
    test::WriteRecordFile(DataFilePath(), test::RecordBuilder().Projects(1).Build());
    for (const auto& command : commands) {
        ResetProgramState();
        Press(command.key);
        EXPECT_EQ(RunToEnd(), std::nullopt);
        const auto length = static_cast<int>(test::Utf8Length(command.text));
        const int column = command.column == Centred ? 41 - length / 2 : command.column;
        EXPECT_TEXT_AT(column, command.row, command.text);
    }
}

}  // namespace
}  // namespace gandelor
