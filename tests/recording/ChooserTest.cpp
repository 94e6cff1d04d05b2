/*
 * Runs the project and rate choosers against a virtual machine whose keys, mouse and clock are
 * scripted. Each test fills the database, queues its input and only then calls the chooser, which
 * consumes the script. The result, the screen cells, the tones and the elapsed time are checked
 * afterwards. ProjectChooser returns nothing when the user goes back, while RateChooser takes the
 * placement of a list painted beforehand and always ends in a choice here.
 */
#include <optional>
#include <string>

#include "VirtualMachine.h"
#include "recording/ProjectChooser.h"
#include "recording/RateChooser.h"
#include "settings/SettingsInForce.h"

namespace gandelor {
namespace {

class ChooserTest : public test::VirtualMachineTest {
  protected:
    void SetUp() override {
        VirtualMachineTest::SetUp();
        Program.MouseButtons = 2;
    }
    void NameProjects(int count) {
        for (int p = 1; p <= count; ++p)
            Program.Database.setName(p, "Projekt " + std::to_string(p));
    }
    void SetRates(int count) {
        // Amounts of ten times the number let a test tell from the text which rate stands in a
        // row.
        for (int k = 1; k <= count; ++k)
            Program.Database.setRate(k, static_cast<std::uint16_t>(10 * k));
    }
    // Both the button count in the program and the driver itself are changed, so neither still
    // reports a mouse.
    void WithoutMouse() {
        Program.MouseButtons = 0;
        UseMouse(platform::MouseDriver(false));
    }
    bool Highlighted(int column, int row) const { return CellAt(column, row).Background != 0; }
};

TEST_F(ChooserTest, SixteenProjectsFillRows3To18WithTheEqualsSignInColumn19) {
    NameProjects(16);
    Machine.TypeKeys("\r");
    EXPECT_EQ(ProjectChooser(), 1);
    EXPECT_TEXT_AT(15, 11, "  9 =  Projekt 9");
    // Numbers are right-aligned in front of the sign: nine has two blanks before it and ten has
    // one, which puts both signs in column 19.
    EXPECT_TEXT_AT(15, 12, " 10 = Projekt 10");
    EXPECT_TEXT_AT(15, 18, " 16 = Projekt 16");
    for (int row = 3; row <= 18; ++row) EXPECT_EQ(TextAt(19, row, 1), "=") << row;
    EXPECT_TEXT_AT(15, 21, "Wählen Sie ein Projekt. [Maus oder Cursor.] (ESC = MENU)");
    EXPECT_EQ(CellAt(15, 21).Foreground, static_cast<int>(ColourSet::LightCyan));
    EXPECT_EQ(CellAt(15, 4).Foreground, static_cast<int>(ColourSet::LightGreen));
    EXPECT_TRUE(Highlighted(15, 3));
    // RowBelow is the first row after the list: 3 + 16 = 19.
    EXPECT_EQ(PaintProjectList(3), (ListPlacement{.Column = 15, .RowBelow = 19}));
    EXPECT_EQ(ProjectListPlacement(), (ListPlacement{.Column = 15, .RowBelow = 19}));
}

TEST_F(ChooserTest, NamesBehindAGapAreNotListed) {
    NameProjects(4);
    Program.Database.clearName(3);
    Machine.TypeKey(Keys::Down);  // three times
    Machine.TypeKey(Keys::Down);
    Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\r");
    EXPECT_EQ(ProjectChooser(), 2);
    EXPECT_EQ(RowText(5).find("Projekt 4"), std::string::npos);
}

TEST_F(ChooserTest, WithoutProjectsTheMessageEndsTheChoice) {
    // No key is queued, so the message has to end by itself.
    EXPECT_EQ(ProjectChooser(), std::nullopt);
    EXPECT_TEXT_AT(21, 12, " K e i n    P r o j e k t e i n t r a g  ! ");
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 1500);
    EXPECT_EQ(TextAt(15, 3, 20), std::string(20, ' ')) << "no list and no prompt";
    EXPECT_EQ(TextAt(15, 5, 20), std::string(20, ' '));
}

TEST_F(ChooserTest, KeysWithoutMouseMoveAnUnshownSelection) {
    WithoutMouse();
    NameProjects(5);
    for (int i = 0; i < 3; ++i) Machine.TypeKey(Keys::Down);
    Machine.TypeKey(Keys::Up);
    Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("x\r");
    // The selection starts at 1 and goes to 4, 3 and 4 again. The x leaves it alone, and Enter
    // takes 4.
    EXPECT_EQ(ProjectChooser(), 4);
    for (int row = 3; row <= 7; ++row) EXPECT_FALSE(Highlighted(15, row)) << row;
    EXPECT_EQ(Machine.Tones().size(), 2u) << "x beeps";
}

TEST_F(ChooserTest, KeysOfOneBurstThatAreNoCommandBeepOnceAndTheCursorKeysAmongThemMove) {
    WithoutMouse();
    SetRates(5);
    // The two Downs in the burst lead from 1 to 3. The other keys, ESC among them, together cause
    // a single beep, which the machine records as two tones.
    Machine.TypeBurst("xy" + Keys::Down.Bytes() + "\x1b" + platform::ExtendedKey(133).Bytes() +
                      Keys::Down.Bytes() + "z\r");
    EXPECT_EQ(RateChooser(PaintRateList(3)), 3);
    EXPECT_EQ(Machine.Tones().size(), 2u);
}

TEST_F(ChooserTest, UpStopsAtTheFirstLine) {
    WithoutMouse();
    NameProjects(3);
    SetRates(3);
    for (int i = 0; i < 4; ++i) Machine.TypeKey(Keys::Down);
    for (int i = 0; i < 4; ++i) Machine.TypeKey(Keys::Up);
    Machine.TypeKeys("\r");
    Machine.TypeKey(Keys::Up);
    Machine.TypeKeys("\r");
    // Four Downs stop at 3 and four Ups at 1, without a beep at either end. The keys after the
    // first Enter must be left for the rate chooser.
    EXPECT_EQ(ProjectChooser(), 1);
    EXPECT_EQ(RateChooser(PaintRateList(3)), 1);
    EXPECT_TRUE(Machine.Tones().empty());
}

TEST_F(ChooserTest, EscapeGoesBackWithoutAChoice) {
    NameProjects(2);
    Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\x1b");
    EXPECT_EQ(ProjectChooser(), std::nullopt);
    EXPECT_TRUE(Machine.ScriptUsedUp());
}

TEST_F(ChooserTest, HighlightFollowsThePointerAndALeftClickChoosesItsRow) {
    NameProjects(6);
    Machine.MoveMouse(7, 8 * 5);
    Machine.Idle(10);
    Machine.MoveMouse(7, 8 * 6);
    Machine.ClickMouse(0);
    Machine.Idle(10);
    // Rows are eight pointer units high: 48 / 8 is row 6, and with the list starting in row 3 that
    // is project 4.
    EXPECT_EQ(ProjectChooser(), 4);
    EXPECT_TRUE(Highlighted(15, 6));
    EXPECT_FALSE(Highlighted(15, 5));
    EXPECT_FALSE(Highlighted(15, 3));
}

// Above or below the list the highlight stays on its nearest line, but no left click counts
// there; a right click goes back from anywhere on the screen, needing no aim.
TEST_F(ChooserTest, BesideTheListALeftClickDoesNothingAndARightClickGoesBack) {
    // The list covers rows 3 to 5. A y of 48 lies in row 6 and puts the highlight on project 3, so
    // Up and Enter give 2; a left click that counted would have returned 3.
    const struct {
        int PointerY;
        int Button;
        std::optional<int> Chosen;  // after the click, Up and Enter
    } cases[] = {{16, 0, 1},
                 {8 * 6, 0, 2},
                 {190, 0, 2},
                 {16, 1, std::nullopt},
                 {8 * 4, 1, std::nullopt},
                 {190, 1, std::nullopt},
                 {199, 1, std::nullopt}};
    for (const auto& c : cases) {
        // A right click ends the chooser before Up and Enter are read. A new machine keeps them
        // out of the next case.
        Machine = platform::VirtualBackend();
        NameProjects(3);
        Machine.MoveMouse(7, c.PointerY);
        Machine.ClickMouse(c.Button);
        Machine.Idle(10);
        Machine.TypeKey(Keys::Up);
        Machine.TypeKeys("\r");
        EXPECT_EQ(ProjectChooser(), c.Chosen) << "button " << c.Button << " at " << c.PointerY;
    }
}

TEST_F(ChooserTest, PressesMadeBeforeTheChooserDoNotCountOnIt) {
    NameProjects(2);
    // These presses happen at once, not as part of the script. If the right one counted, the
    // chooser would return nothing instead of 2.
    Machine.Mouse().Press(1);
    Machine.Mouse().Press(0);
    Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\r");
    EXPECT_EQ(ProjectChooser(), 2);
}

TEST_F(ChooserTest, TwelveRatesStandWithTheEqualsSignInColumn38) {
    SetRates(12);
    EXPECT_EQ(PaintRateList(3), (ListPlacement{.Column = 25, .RowBelow = 15}));
    EXPECT_TEXT_AT(35, 11, " 9 = 90,- DM ");
    EXPECT_TEXT_AT(34, 12, " 10 = 100,- DM ");
    for (int row = 3; row <= 14; ++row) EXPECT_EQ(TextAt(38, row, 1), "=") << row;
    // The first line is highlighted by painting alone, before any choice starts.
    EXPECT_EQ(CellAt(35, 3).Background, static_cast<int>(ColourSet::Green));
    EXPECT_EQ(CellAt(35, 4).Foreground, static_cast<int>(ColourSet::LightMagenta));
}

TEST_F(ChooserTest, InEuroTheRatesKeepTheirColumns) {
    Settings euro;
    euro.Money = Currency::EUR;
    const SettingsInForce inForce(euro);
    SetRates(12);
    PaintRateList(3);
    EXPECT_TEXT_AT(35, 11, " 9 =  90,- € ");
    EXPECT_TEXT_AT(34, 12, " 10 =  100,- € ");
}

TEST_F(ChooserTest, RateListEndsAtItsFirstZero) {
    SetRates(5);
    Program.Database.setRate(4, 0);
    // Rates 1 to 3 fill rows 3 to 5, and rate 5 stays hidden behind the zero.
    EXPECT_EQ(PaintRateList(3).RowBelow, 6);
    EXPECT_EQ(RowText(6), std::string(80, ' '));
    SetRates(0);
    Program.Database.setRate(1, 0);
    EXPECT_EQ(PaintRateList(3).RowBelow, 3);
}

TEST_F(ChooserTest, RateListReadsAmountsUnsigned) {
    // As a 16-bit unsigned value, -5 is 65536 - 5 = 65531.
    Program.Database.setRate(1, static_cast<std::uint16_t>(-5));
    PaintRateList(3);
    EXPECT_TEXT_AT(35, 3, " 1 = 65531,- DM ");
}

TEST_F(ChooserTest, RateChoiceCannotBeCancelled) {
    SetRates(3);
    Machine.ClickMouse(1);
    Machine.TypeKeys("\x1b");
    for (int i = 0; i < 5; ++i) Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\r");
    EXPECT_EQ(RateChooser(PaintRateList(3)), 3);
    // One beep is two tones, so the right click and the surplus Downs were silent.
    EXPECT_EQ(Machine.Tones().size(), 2u) << "ESC beeps";
}

}  // namespace
}  // namespace gandelor
