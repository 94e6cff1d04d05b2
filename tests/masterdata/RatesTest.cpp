/*
 * Tests the two commands for hourly rates, entry at the end of the list (F5) and change by place
 * (F6), through key scripts and through the screens they draw. The list ends at the first amount
 * of 0, although amounts may still be stored behind it; several cases rest on that rule. Script
 * cases run through KeyScriptTest::Run, which compares the stored amounts, gaps included, and
 * wants the keys used up exactly. Screen tests mostly stop the command by letting it run out of
 * keys, and then read the virtual screen.
 */
#include <string>
#include <vector>

#include "MasterDataFixture.h"
#include "masterdata/EditRates.h"
#include "masterdata/EnterRates.h"
#include "settings/SettingsInForce.h"

namespace gandelor {
namespace {

using test::Amounts;
using test::Plus;

using RateScript = test::KeyScript<test::RateList>;
using RateScriptTest = test::KeyScriptTest<test::RateList>;
constexpr auto ScriptName = test::ScriptName<test::RateList>;

const std::string NotNumeric = " Numerische Eingabe erforderlich ! ";
// Negative amounts are refused when typed, yet the record can hold them, so the tests below also
// put -5 there directly.
const std::string NoNegative = " Nur Eingaben 0 bis 9999 erlaubt ! ";
const std::string FullMessage = " Keine weiteren Einträge von Verrechnungssätzen möglich ! ";

class EnterRatesScript : public RateScriptTest {};
TEST_P(EnterRatesScript, RecordAfter) {
    Run(EnterRates);
}

// A plain "0" leaves, while " 0", "00" and "-0" are read as the amount 0, which changes nothing at
// the next free place and lets the entry go on. With {10, 20, 0, 40, 50} the next place is the
// third: typing 30 closes the gap, and 40 and 50 belong to the list again. A list is full when its
// twelfth amount is not 0, so -5 there counts as well; the command then shows the message and ends
// without reading a key.
INSTANTIATE_TEST_SUITE_P(
    F5, EnterRatesScript,
    ::testing::Values(RateScript{"AppendToEmptyList", {}, "85\r0\r", {85}},
                      RateScript{"AppendHexadecimal", {10}, "$FF\r0\r", {10, 255}},
                      RateScript{"ReturnEmptiesTheLast", {10, 20}, "\r0\r", {10}},
                      RateScript{"ReturnOnEmptyListLeaves", {10}, "\r\r", {}},
                      RateScript{"ZeroLeaves", {10}, "0\r", {10}},
                      RateScript{"BlankZeroChangesNothing", {10}, " 0\r0\r", {10}},
                      RateScript{"TwoZerosChangeNothing", {10}, "00\r0\r", {10}},
                      RateScript{"NotNumericIsRefused", {10}, "8 5\r0\r", {10}, NotNumeric, 23, 8},
                      RateScript{"NegativeIsRefused", {10}, "-5\r0\r", {10}, NoNegative, 23, 8},
                      RateScript{"MinusZeroChangesNothing", {10}, "-0\r0\r", {10}},
                      RateScript{"TwelfthRateFillsTheList", Amounts(11), "99\r",
                                 Plus(Amounts(11), 99), FullMessage, 11, 13},
                      RateScript{"TwelveRatesCannotBeEmptied", Amounts(12), "", Amounts(12),
                                 FullMessage, 11, 13},
                      RateScript{"NegativeTwelfthInFileMakesTheListFull", Plus(Amounts(11), -5), "",
                                 Plus(Amounts(11), -5), FullMessage, 11, 13},
                      RateScript{"RefillingBringsBackTheAmountsBehind",
                                 {10, 20, 0, 40, 50},
                                 "30\r0\r",
                                 {10, 20, 30, 40, 50}}),
    ScriptName);

class EditRatesScript : public RateScriptTest {};
TEST_P(EditRatesScript, RecordAfter) {
    Run(EditRates);
}

const std::vector<int> Three = Amounts(3);

// An empty Enter leaves from either prompt, so "2\r\r" is complete, whereas an amount, even 0,
// leads back to the place prompt and needs one more Enter. Setting place 3 of five to 0 shortens
// the list to two but keeps 40 and 50 in the record. Setting the twelfth to 0 gives Amounts(11),
// because StoredRates drops zeros at the end. The message row follows the length of the list: 7
// when it is empty, 10 for three rates.
INSTANTIATE_TEST_SUITE_P(
    F6, EditRatesScript,
    ::testing::Values(
        RateScript{"ReturnLeaves", Three, "\r", Three},
        RateScript{"ChangeOnePlace", Three, "2\r55\r\r", {10, 55, 30}},
        RateScript{"ChangeOneAfterAnother", Three, " 1\r11\r$3\r33\r\r", {11, 20, 33}},
        RateScript{"ReturnForTheAmountLeaves", Three, "2\r\r", Three},
        RateScript{"AmountZeroEndsTheList", Amounts(5), "3\r0\r\r", {10, 20, 0, 40, 50}},
        RateScript{"TwelfthCanBeSetToZero", Amounts(12), "12\r0\r\r", Amounts(11)},
        RateScript{"NegativeIsRefused", Three, "2\r-5\r\r", Three, NoNegative, 20, 10},
        RateScript{"NotNumericAmountIsRefused", Three, "2\r5x\r\r", Three, NotNumeric, 20, 10},
        RateScript{"NotNumericPlaceIsRefused", Three, "x\r\r", Three, NotNumeric, 20, 10},
        RateScript{"PlaceOutOfRange", Three, "4\r\r", Three, " Nur Eingaben 1 bis 3 erlaubt ! ", 20,
                   10},
        RateScript{"ZeroPlaceOutOfRange", Three, "0\r\r", Three, " Nur Eingaben 1 bis 3 erlaubt ! ",
                   20, 10},
        RateScript{"EmptyListRefusesEveryPlace",
                   {},
                   "1\r\r",
                   {},
                   " Nur Eingaben 1 bis 0 erlaubt ! ",
                   20,
                   7},
        RateScript{"RefusedPlaceIsAskedAgain", Three, "9\r3\r35\r\r", {10, 20, 35}}),
    ScriptName);

class RateScreenTest : public test::MasterDataTest {};

// Eleven rates fill rows 3 to 13 and leave place 12 to be offered. Places start at the left edge
// and amounts end in one column, so "9." and "10." need different numbers of blanks.
TEST_F(RateScreenTest, EntryListsSignedAmountsAndOffersTheNextPlace) {
    Store(Amounts(11));
    // Stored as 65531; the screen has to read it as signed to show -5.
    Program.Database.setRate(2, static_cast<std::uint16_t>(-5));
    EXPECT_THROW(EnterRates(), platform::ScriptExhausted);
    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(ColourSet::Magenta));
    EXPECT_TEXT_AT(27, 1, " Eingabe: Verrechnungssätze ");
    EXPECT_EQ(CellAt(27, 1).Background, static_cast<int>(ColourSet::White));
    EXPECT_TEXT_AT(33, 3, "1.      10,- DM");
    EXPECT_TEXT_AT(33, 4, "2.      -5,- DM");
    EXPECT_TEXT_AT(33, 11, "9.      90,- DM");
    EXPECT_TEXT_AT(33, 12, "10.     100,- DM");
    EXPECT_EQ(CellAt(33, 12).Foreground, static_cast<int>(ColourSet::LightGreen));
    EXPECT_TEXT_AT(23, 16, "12. Verrechnungssatz  (0 = MENU)   ____");
    EXPECT_EQ(CellAt(23, 16).Foreground, static_cast<int>(ColourSet::LightCyan));
    EXPECT_TEXT_AT(19, 18, "RETURN ohne Eingabe = Letzten Eintrag löschen.");
}

// The euro sign is one cell wide and "DM" two, so the amount moves one column to the right and the
// line still ends in the same column, 15 cells from its start.
TEST_F(RateScreenTest, InEuroTheAmountsMoveIntoTheCellThatDMLeaves) {
    Settings euro;
    euro.Money = Currency::EUR;
    // Has to exist before the command runs and lives to the end of the test.
    const SettingsInForce inForce(euro);
    Store(Amounts(11));
    Program.Database.setRate(2, static_cast<std::uint16_t>(-5));
    EXPECT_THROW(EnterRates(), platform::ScriptExhausted);
    EXPECT_TEXT_AT(33, 3, "1.       10,- €");
    EXPECT_TEXT_AT(33, 4, "2.       -5,- €");
    EXPECT_TEXT_AT(33, 12, "10.      100,- €");
}

TEST_F(RateScreenTest, EditorEchoesThePlaceAsTypedInTheAmountPrompt) {
    Store(Three);
    Machine.TypeKeys("02\r");
    EXPECT_THROW(EditRates(), platform::ScriptExhausted);
    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(ColourSet::Yellow));
    EXPECT_TEXT_AT(28, 1, " Editor: Verrechnungssätze ");
    EXPECT_TEXT_AT(20, 8, "02. Verrechnungssatz  (RET = MENU)   ____");
    // The number prompt reached column 62 and the amount prompt ends in column 60, so without
    // clearing, the end of the old one would still stand in columns 61 and 62.
    EXPECT_EQ(TextAt(61, 8, 19), std::string(19, ' ')) << "the number prompt is gone";
    EXPECT_EQ(CellAt(20, 8).Foreground, static_cast<int>(ColourSet::LightCyan));
}

TEST_F(RateScreenTest, EditorAsksForThePlaceInWhite) {
    Store(Three);
    EXPECT_THROW(EditRates(), platform::ScriptExhausted);
    EXPECT_TEXT_AT(20, 8, "Verrechnungssatz für Änderung eingeben   __");
    EXPECT_EQ(CellAt(20, 8).Foreground, static_cast<int>(ColourSet::White));
}

// After place 3 is set to 0 the list shows 10 and 20. The entry command then takes place 3 as the
// next one, and with 35 in it the stored 40 and 50 show again, so the next prompt is for place 6.
// Keys run out there, which ends the second command.
TEST_F(RateScreenTest, AfterTheEditorEndedTheListEntryFillsThatPlace) {
    Store(Amounts(5));
    Machine.TypeKeys("3\r0\r\r");
    EditRates();
    EXPECT_EQ(RowText(5).find("30"), std::string::npos) << "places 3..5 left the list";
    Machine.TypeKeys("35\r");
    EXPECT_THROW(EnterRates(), platform::ScriptExhausted);
    EXPECT_EQ(StoredRates(), (std::vector<int>{10, 20, 35, 40, 50}));
    EXPECT_TEXT_AT(33, 7, "5.      50,- DM");
    EXPECT_TEXT_AT(23, 10, "6. Verrechnungssatz  (0 = MENU)   ____");
}

}  // namespace
}  // namespace gandelor
