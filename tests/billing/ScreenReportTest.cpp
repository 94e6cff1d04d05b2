/*
 * Checks the paged screen report cell by cell: entry lines, block balances, footers, prompts and
 * the keys or clicks that move it on. SetUp scripts the Enter that picks the project, so a test
 * adds only the keys for the page breaks and the end line. RunReport then returns false if the
 * report still waits when the script is empty, which lets a test look at a page in the middle of a
 * report. Headings stand in row 2, entries run from row 3 to row 22 at most, and the footer is
 * written into the frame in row 24.
 */
#include <functional>
#include <string>

#include "ProjectReportFixture.h"
#include "settings/SettingsInForce.h"

namespace gandelor::test {
namespace {

const std::string PagePrompt = " T a s t e   d r ü c k e n  !  ESC = MENU ";
const std::string EndPrompt = " E  N  D  E     T a s t e   d r ü c k e n   ! ";
// 76 cells from column 3 to 78. With a blank on either side it fills the 78 inside columns that
// InsideBlank covers.
const std::string Separator = Utf8(std::string(76, SeparatorByte));
const std::string InsideBlank(78, ' ');
// Background first, then foreground, in the order ColoursAt returns them.
constexpr std::pair Footer{ColourSet::Green, ColourSet::White};
constexpr std::pair Prompt{ColourSet::Black, ColourSet::LightGreen};
constexpr std::pair Lines{ColourSet::Black, ColourSet::LightCyan};
constexpr std::pair Balance{ColourSet::Black, ColourSet::White};

class ScreenReportTest : public ProjectReportTest {
  protected:
    void SetUp() override {
        ProjectReportTest::SetUp();
        Machine.TypeKeys("\r");  // the project
    }
};

// The open sixth entry gets a "! " in row 8 but counts neither in the range nor in the balance: 5
// x 62.50 = 312.50 DM.
TEST_F(ScreenReportTest, FiveEntriesAndAnOpenSixthOnOnePage) {
    UseEntries(6, {}, true);
    PressKey();
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(34, 1, " Kunde Müller ");
    EXPECT_EQ(ColoursAt(34, 1), (std::pair{ColourSet::White, ColourSet::Black}));
    EXPECT_EQ(ColoursAt(1, 1), (std::pair{ColourSet::Black, ColourSet::Green}));
    EXPECT_TEXT_AT(7, 2, "Projektbegin");
    EXPECT_TEXT_AT(27, 2, "Projektende");
    EXPECT_TEXT_AT(45, 2, "Zeit");
    EXPECT_TEXT_AT(52, 2, "Summe");
    EXPECT_TEXT_AT(61, 2, "Satz");
    EXPECT_TEXT_AT(73, 2, "Lohn");
    EXPECT_EQ(ColoursAt(73, 2), (std::pair{ColourSet::Black, ColourSet::Yellow}));
    EXPECT_TEXT_AT(4, 3,
                   "01.03.1996   8:00   01.03.1996   9:15    1:15    1:15   1= 50,-    62.50 DM");
    // Entry n of an unbroken page stands in row n + 2, so entry 5 is in row 7.
    for (int slot = 2; slot <= 5; ++slot) EXPECT_TEXT_AT(4, slot + 2, ScreenLine(slot));
    EXPECT_EQ(ColoursAt(4, 7), Lines);
    EXPECT_TEXT_AT(3, 8, "! ");
    EXPECT_EQ(ColoursAt(3, 8), Lines);
    EXPECT_TEXT_AT(60, 9, " Saldo:   312.50 DM ");
    EXPECT_EQ(ColoursAt(61, 9), Balance);
    EXPECT_TEXT_AT(3, 24, "═ Eintrag 1 bis 5 ═");
    EXPECT_EQ(ColoursAt(4, 24), Footer);
    EXPECT_EQ(ColoursAt(20, 24), Footer);
    EXPECT_TEXT_AT(28, 24, EndPrompt);
    EXPECT_EQ(ColoursAt(28, 24), Prompt);
    // A key left over would mean that the report waited fewer times than expected.
    EXPECT_TRUE(Machine.ScriptUsedUp());
}

// In euro the sign takes the second cell of "DM": the amount moves one cell right, the dash and
// the frame stay.
TEST_F(ScreenReportTest, EuroStandsWhereDMStood) {
    // The settings have to be in force before the run, and for as long as ScreenLine is used,
    // because that helper reads CurrentSettings too.
    Settings euro;
    euro.Money = Currency::EUR;
    const SettingsInForce inForce(euro);
    UseEntries(10);
    PressKey();
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(4, 3,
                   "01.03.1996   8:00   01.03.1996   9:15    1:15    1:15   1= 50,-     62.50 €");
    // The DM line fills columns 4 to 78, column 79 is for the dash of every tenth entry and column
    // 80 is the frame. The one-cell euro sign therefore stands in column 78, where the M was.
    EXPECT_TEXT_AT(77, 11, " € ║") << "entry 9";
    EXPECT_TEXT_AT(77, 12, " €-║") << "entry 10";
    EXPECT_TEXT_AT(60, 14, " Saldo:    625.00 € ║");
}

TEST_F(ScreenReportTest, FullPageEndsWithItsRangeAndMarksEveryTenthEntry) {
    UseEntries(21);
    // Only the Enter for the project is scripted, so the run stops at the first page break and
    // leaves that page on the screen.
    EXPECT_FALSE(RunReport()) << "waits at the page break";

    for (int slot = 1; slot <= 20; ++slot) EXPECT_TEXT_AT(4, slot + 2, ScreenLine(slot));
    EXPECT_TEXT_AT(77, 11, "DM ║") << "entry 9";
    EXPECT_TEXT_AT(77, 12, "DM-║") << "entry 10";
    EXPECT_TEXT_AT(77, 13, "DM ║") << "entry 11";
    EXPECT_TEXT_AT(77, 22, "DM-║") << "entry 20";
    EXPECT_TEXT_AT(2, 23, InsideBlank);
    EXPECT_TEXT_AT(4, 24, " Eintrag 1 bis 20 ");
    EXPECT_EQ(ColoursAt(4, 24), Footer);
    EXPECT_TEXT_AT(30, 24, PagePrompt);
    EXPECT_EQ(ColoursAt(30, 24), Prompt);
}

// The end line on the last page, after a key at every page break.
struct LastPage {
    int Entries;
    std::string Range;
    int LastEntryRow;  // 0: the page holds no entry
    int BalanceRow;
    std::string Balance;
};

class LastPageTest : public ScreenReportTest, public ::testing::WithParamInterface<LastPage> {};

TEST_P(LastPageTest, ShowsTheRangeAndTheBalance) {
    const LastPage& page = GetParam();
    UseEntries(page.Entries);
    // The page breaks as soon as entry 20 is out, even when no entry follows, so 20 entries
    // already need two keys: one at the break and one at the end line.
    if (page.Entries >= 20) PressKey();
    PressKey();
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(7, 2, "Projektbegin");
    if (page.LastEntryRow > 0) {
        EXPECT_TEXT_AT(4, page.LastEntryRow, ScreenLine(page.Entries));
    }
    // One blank row separates the last entry from the balance: with 12 entries the last is in row
    // 14 and the balance in row 16.
    EXPECT_TEXT_AT(2, page.BalanceRow - 1, InsideBlank);
    EXPECT_TEXT_AT(61, page.BalanceRow, page.Balance);
    EXPECT_TEXT_AT(4, 24, page.Range);
    EXPECT_TEXT_AT(28, 24, EndPrompt);
    EXPECT_TRUE(Machine.ScriptUsedUp());
}

INSTANTIATE_TEST_SUITE_P(
    ScreenReport, LastPageTest,
    ::testing::Values(LastPage{12, " Eintrag 1 bis 12 ", 14, 16, "Saldo:   750.00 DM"},
                      LastPage{20, " Eintrag 20 bis 20 ", 0, 4, "Saldo:  1250.00 DM"},
                      LastPage{21, " Eintrag 21 bis 21 ", 3, 5, "Saldo:  1312.50 DM"},
                      LastPage{25, " Eintrag 21 bis 25 ", 7, 9, "Saldo:  1562.50 DM"}),
    [](const auto& info) { return std::to_string(info.param.Entries) + "Entries"; });

// A billed entry takes four rows: the entry, the separator, the balance and a blank. Entry 3 in
// row 5 thus puts its balance, 3 x 62.50 = 187.50 DM, in row 7 and entry 4 in row 9.
TEST_F(ScreenReportTest, BillingMarkClosesABlockWithItsBalance) {
    UseEntries(5, {3});
    PressKey();
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(4, 5, ScreenLine(3));
    EXPECT_TEXT_AT(2, 6, " " + Separator + " ");
    EXPECT_EQ(ColoursAt(3, 6), Lines);
    EXPECT_TEXT_AT(60, 7, " Saldo:   187.50 DM ");
    EXPECT_EQ(ColoursAt(61, 7), Balance);
    EXPECT_TEXT_AT(2, 8, InsideBlank);
    EXPECT_TEXT_AT(52, 9, " 1:15") << "entry 4 starts a new time sum";
    EXPECT_TEXT_AT(52, 10, " 2:30");
    // The final balance counts only what follows the billing mark: 2 x 62.50 = 125.00 DM.
    EXPECT_TEXT_AT(61, 12, "Saldo:   125.00 DM");
    EXPECT_TEXT_AT(4, 24, " Eintrag 1 bis 5 ");
}

// The end line appears despite the zero balance because the page holds counted entries. Compare
// NothingToShowTest, where the last page holds none.
TEST_F(ScreenReportTest, BillingMarkOnTheLastEntryLeavesAZeroBalance) {
    UseEntries(5, {5});
    PressKey();
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(3, 8, Separator);
    EXPECT_TEXT_AT(61, 9, "Saldo:   312.50 DM");
    EXPECT_TEXT_AT(61, 12, "Saldo:     0.00 DM");
    EXPECT_TEXT_AT(4, 24, " Eintrag 1 bis 5 ");
}

// The separator goes to row 22 and the balance to row 23, the last row inside the frame. The page
// is then full after 19 entries.
TEST_F(ScreenReportTest, BlockEndInTheLastRowsStaysInsideTheWindow) {
    UseEntries(20, {19});  // entry 19 in row 21: its balance just fits
    EXPECT_FALSE(RunReport());
    EXPECT_TEXT_AT(3, 22, Separator);
    EXPECT_TEXT_AT(61, 23, "Saldo:  1187.50 DM");
    EXPECT_TEXT_AT(4, 24, " Eintrag 1 bis 19 ");
}

TEST_F(ScreenReportTest, BlockEndThatWouldMeetTheFooterGoesToTheNextPageWithItsEntry) {
    // Entry 20 would stand in row 22 and its balance in row 24, on the frame. The whole entry is
    // therefore held back, and rows 22 and 23 stay blank.
    UseEntries(21, {20});
    EXPECT_FALSE(RunReport());
    EXPECT_TEXT_AT(4, 21, ScreenLine(19));
    EXPECT_TEXT_AT(2, 22, InsideBlank);
    EXPECT_TEXT_AT(2, 23, InsideBlank);
    EXPECT_TEXT_AT(4, 24, " Eintrag 1 bis 19 ");

    // The first run used up its script, so the report starts again from the project choice: Enter,
    // a key at the page break and a key at the end line.
    Machine.TypeKeys("\r");
    PressKey();
    PressKey();
    EXPECT_TRUE(RunReport());
    EXPECT_TEXT_AT(7, 2, "Projektbegin");
    EXPECT_TEXT_AT(4, 3, ScreenLine(20));
    EXPECT_TEXT_AT(3, 4, Separator);
    EXPECT_TEXT_AT(61, 5, "Saldo:  1250.00 DM");
    EXPECT_TEXT_AT(4, 7, ScreenLine(21));
    EXPECT_TEXT_AT(61, 9, "Saldo:    62.50 DM");
    EXPECT_TEXT_AT(4, 24, " Eintrag 20 bis 21 ");
}

// The project's own rule wins over the general one. 75 minutes cut to 10-minute steps give 70, or
// 1:10, and 50 x 70 / 60 = 58.33 DM; the general rule would have given 78 minutes.
TEST_F(ScreenReportTest, ProjectsRuleBillsTheEntriesAndIsNamedOnTheFirstPage) {
    Settings settings;
    settings.Rounding = {.StepMinutes = 6, .Mode = RoundingMode::HalfUp};
    settings.Projects[Project] = {.StepMinutes = 10, .Mode = RoundingMode::Down};
    const SettingsInForce inForce(settings);
    UseEntries(5);
    PressKey();
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(4, 3,
                   "01.03.1996   8:00   01.03.1996   9:15    1:10    1:10   1= 50,-    58.33 DM");
    EXPECT_TEXT_AT(52, 7, " 5:50");
    // Each wage is rounded before it is added: 5 x 58.33 = 291.65, whereas 5:50 at 50 DM would
    // come to 291.67.
    EXPECT_TEXT_AT(60, 9, " Saldo:   291.65 DM ") << "the sum of the billed wages";
    EXPECT_TEXT_AT(2, 23, " Abrechnung in 10-Minuten-Schritten, abgerundet ");
    EXPECT_EQ(ColoursAt(3, 23), (std::pair{ColourSet::Black, ColourSet::Yellow}));
    EXPECT_TEXT_AT(4, 24, " Eintrag 1 bis 5 ");
}

TEST_F(ScreenReportTest, RuleLineLeavesABalanceInTheLastWindowRowAndTheNextPagesAlone) {
    Settings settings;
    // 75 minutes are exactly five steps of 15, so the rule is named without changing an amount.
    settings.Rounding = {.StepMinutes = 15, .Mode = RoundingMode::HalfUp};
    const SettingsInForce inForce(settings);
    UseEntries(21, {19});
    EXPECT_FALSE(RunReport()) << "waits at the page break";

    // Rule line and balance share row 23. The closing blank of the rule and the opening blank of
    // the balance fall together in column 60.
    EXPECT_TEXT_AT(2, 23, " Abrechnung in 15-Minuten-Schritten, kaufmännisch gerundet ");
    EXPECT_TEXT_AT(60, 23, " Saldo:  1187.50 DM ");
    Machine.TypeKeys("\r");
    PressKey();
    PressKey();
    EXPECT_TRUE(RunReport());
    EXPECT_TEXT_AT(4, 3, ScreenLine(20));
    EXPECT_TEXT_AT(2, 23, InsideBlank);
}

// What the user does at the first page break of a two-page report, with a mouse present.
struct PageBreakAnswer {
    const char* Name;
    std::function<void(platform::VirtualBackend&)> Answer;
    bool Leaves;
};

class PageBreakTest : public ScreenReportTest,
                      public ::testing::WithParamInterface<PageBreakAnswer> {};

TEST_P(PageBreakTest, GoesOnOrLeavesAtOnce) {
    Program.MouseButtons = 2;
    UseEntries(21);
    GetParam().Answer(Machine);
    // The right button leaves at a page break but is as good as any key at the end line, where the
    // report is over anyway.
    if (!GetParam().Leaves) Machine.ClickMouse(1);  // at the end line
    EXPECT_TRUE(RunReport());

    EXPECT_TRUE(Machine.ScriptUsedUp());
    if (GetParam().Leaves) {
        // Leaving clears nothing: the first page is still on the screen when the command returns.
        EXPECT_TEXT_AT(4, 3, ScreenLine(1));
        EXPECT_TEXT_AT(4, 24, " Eintrag 1 bis 20 ");
    } else {
        EXPECT_TEXT_AT(4, 3, ScreenLine(21));
        EXPECT_TEXT_AT(4, 24, " Eintrag 21 bis 21 ");
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenReport, PageBreakTest,
    ::testing::Values(PageBreakAnswer{"Escape", [](auto& m) { m.TypeKey(Keys::Escape); }, true},
                      PageBreakAnswer{"RightButton", [](auto& m) { m.ClickMouse(1); }, true},
                      PageBreakAnswer{"LeftButton", [](auto& m) { m.ClickMouse(0); }, false},
                      PageBreakAnswer{"FunctionKey", [](auto& m) { m.TypeKey(Keys::F1); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// With no counted entry on the page and a zero balance there is no end line to wait at.
struct NothingToShow {
    const char* Name;
    int Entries;
    std::set<int> Billed;
    bool OpenBegin;
    int PageBreaks;
    bool Headings;  // the walk reaches a slot on the last page
};

class NothingToShowTest : public ScreenReportTest,
                          public ::testing::WithParamInterface<NothingToShow> {};

TEST_P(NothingToShowTest, ReturnsWithoutAnEndLine) {
    const NothingToShow& report = GetParam();
    UseEntries(report.Entries, report.Billed, report.OpenBegin);
    for (int i = 0; i < report.PageBreaks; ++i) PressKey();
    EXPECT_TRUE(RunReport());

    EXPECT_TRUE(Machine.ScriptUsedUp());
    EXPECT_TEXT_AT(7, 2, report.Headings ? "Projektbegin" : "            ");
    EXPECT_TEXT_AT(2, 4, InsideBlank);
    // An unbroken frame shows that neither a range nor a prompt was written into it.
    EXPECT_TEXT_AT(2, 24, "══════════════════════");
    EXPECT_EQ(TextAt(3, 3, 1), report.OpenBegin ? "!" : " ");
}

INSTANTIATE_TEST_SUITE_P(
    ScreenReport, NothingToShowTest,
    ::testing::Values(NothingToShow{"NoEntries", 0, {}, false, 0, true},
                      NothingToShow{"OnlyAnOpenBegin", 1, {}, true, 0, true},
                      NothingToShow{"BilledLastPage", 19, {19}, false, 1, true},
                      NothingToShow{
                          "AllSlotsBilledLastPage", 25, {21, 22, 23, 24, 25}, false, 2, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace gandelor::test
