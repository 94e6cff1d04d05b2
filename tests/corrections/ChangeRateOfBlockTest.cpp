/*
 * Runs the command that gives a block of a project's entries another rate number, and compares the
 * whole record with the expected one afterwards. The input is scripted in the order in which the
 * command asks: the project, the first and last entry, then the rate from a menu. Load must come
 * first, since the expected record is built from Before, the state ahead of the command.
 */
#include <string>
#include <vector>

#include "CommandScenario.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "corrections/ChangeRateOfBlock.h"

namespace gandelor {
namespace {

using test::RecordBuilder;

const std::string NotNumeric = " Numerische Eingabe erforderlich ! ";
const std::string OutOfRange = " Nur Eingaben 1 bis 5 erlaubt ! ";
const std::string FirstAboveLast = " 1. Eingabe größer als 2. Eingabe ! ";

// Project 2: ended, billed, ended, ended, and an open fifth entry whose rate number is left
// from an earlier use of its slot.
TimeDatabase FiveEntries() {
    TimeDatabase record = RecordBuilder()
                              .Projects(2)
                              .Rates({80, 95, 110, 120})
                              .Ended(2, "1.3.1996 8:00", "9:00", 1)
                              .Billed(2, "2.3.1996 8:00", "9:00", 2)
                              .Ended(2, "3.3.1996 8:00", "9:00", 1)
                              .Ended(2, "4.3.1996 8:00", "9:00", 3)
                              .Begun(2, "5.3.1996 8:00")
                              .Build();
    // Gives the open entry a rate number that differs from the one it is to get, so that the test
    // sees it overwritten.
    record.setRateNumber(2, 5, 2);
    return record;
}

// One typed dialogue with the messages it provokes and the block and rate that result. Typed holds
// the refused inputs as well as the accepted ones.
struct BlockCase {
    const char* Name;
    std::string Typed;  // the block inputs, each ended by Enter
    std::vector<std::string> Refusals;
    int First;
    int Last;
    int Rate;
};

// GoogleTest finds this function by the argument's namespace and prints the name of the case
// instead of its raw bytes.
void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.Name;
}

class ChangeRateOfBlockTest : public test::CommandScenarioTest {
  protected:
    void ChooseRate(int rate) {
        // The menu starts on rate 1, whatever rate the entry has, so rate 4 takes three steps
        // down.
        for (int down = 1; down < rate; ++down) Machine.TypeKey(Keys::Down);
        Machine.TypeKeys("\r");
    }
    void ExpectRates(int first, int last, int rate) {
        // Changes only the rate numbers of the block in a copy, so any other difference in the
        // record, such as a lost billing mark, fails the comparison.
        TimeDatabase expected = Before;
        for (int entry = first; entry <= last; ++entry)
            expected.setRateNumber(2, entry, static_cast<std::uint8_t>(rate));
        EXPECT_TRUE(test::SameRecord(Program.Database, expected));
    }
};

class BlockInputTest : public ChangeRateOfBlockTest,
                       public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockInputTest, GivesTheBlockTheChosenRateNumber) {
    const BlockCase& c = GetParam();
    Load(FiveEntries());
    ChooseProject(2);
    Machine.TypeKeys(c.Typed);
    ChooseRate(c.Rate);
    ChangeRateOfBlock();

    ExpectRates(c.First, c.Last, c.Rate);
    for (const std::string& refusal : c.Refusals)
        EXPECT_TRUE(Held(19, 7, refusal, ColourSet::Blue, ColourSet::Yellow));
    EXPECT_EQ(Beeps(), static_cast<int>(c.Refusals.size()));
    // Each refused input costs one message of 1770 ms; four of them make 7080 ms.
    EXPECT_EQ(Machine.ElapsedMs(), static_cast<long>(c.Refusals.size()) * (1500 + 270));
    // The line shows the number the first entry had before the change, hence Before and not the
    // record in memory.
    EXPECT_TRUE(Shows(25, 9,
                      "No. " + std::to_string(c.First) +
                          "  Verrechnungssatz = " + std::to_string(Before.rateNumber(2, c.First)),
                      ColourSet::Black, ColourSet::LightGreen));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockInputTest,
    ::testing::Values(
        BlockCase{"OneEntry", "3\r3\r", {}, 3, 3, 4},
        BlockCase{"TheOpenEntryToo", "4\r5\r", {}, 4, 5, 1},
        BlockCase{"BilledEntriesKeepTheirMark", "1\r2\r", {}, 1, 2, 3},
        BlockCase{"LeadingBlankAndPlusSign", " 3\r+4\r", {}, 3, 4, 2},
        BlockCase{"EmptyOrTrailingBlankIsNoNumber",
                  "\r3 \r3\r5 \r5\r",
                  {NotNumeric, NotNumeric, NotNumeric},
                  3,
                  5,
                  2},
        BlockCase{"OutsideTheEntriesAskedAgainAlone",
                  "0\r6\r2\r-1\r9\r3\r",
                  {OutOfRange, OutOfRange, OutOfRange, OutOfRange},
                  2,
                  3,
                  4},
        BlockCase{"FirstAboveLastAsksBothAgain", "4\r2\r2\r4\r", {FirstAboveLast}, 2, 4, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ChangeRateOfBlockTest, InputsStandWhereTheFewRatesLeaveThem) {
    TimeDatabase record = FiveEntries();
    // The zero ends the list after two rates although a fourth is still stored. The number line
    // stands in row 5 plus the number of rates: row 7 here, row 9 with four and row 17 with
    // twelve.
    record.setRate(3, 0);
    Load(record);
    ChooseProject(2);
    Machine.TypeKeys("2\r4\r");
    ChooseRate(2);
    ChangeRateOfBlock();
    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(ColourSet::Yellow));
    EXPECT_TRUE(Shows(29, 1, " Verrechnungssatz ändern ", ColourSet::White, ColourSet::Black));
    EXPECT_TRUE(Shows(11, 5, "Verrechnungssatz ändern. Einträge von:  2  bis:  4", ColourSet::Black,
                      ColourSet::LightCyan));
    EXPECT_TRUE(
        Shows(25, 7, "No. 2  Verrechnungssatz = 2", ColourSet::Black, ColourSet::LightGreen));
    EXPECT_TRUE(Shows(16, 9, "Nummer des Verrechnungssatzes. [Maus oder Cursor.]", ColourSet::Black,
                      ColourSet::LightCyan));
    ExpectRates(2, 4, 2);
}

TEST_F(ChangeRateOfBlockTest, TwentyFiveEntriesInOneBlock) {
    Load(RecordBuilder().Projects(2).Rates({80, 95}).Full(2).Build());
    ChooseProject(2);
    // 26 is refused against the number of entries, so the message names 25 as its limit and not
    // the 5 of the other tests.
    Machine.TypeKeys("26\r1\r25\r");
    ChooseRate(2);
    ChangeRateOfBlock();
    EXPECT_TRUE(Held(25, 3, "Einträge von  1 bis 25", ColourSet::Black, ColourSet::LightGreen));
    EXPECT_TRUE(
        Held(19, 7, " Nur Eingaben 1 bis 25 erlaubt ! ", ColourSet::Blue, ColourSet::Yellow));
    ExpectRates(1, 25, 2);
}

TEST_F(ChangeRateOfBlockTest, TwelveRatesPutTheNumberLineInRow17) {
    RecordBuilder builder;
    builder.Projects(2).Rates({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    builder.Ended(2, "1.3.1996 8:00", "9:00", 7).Ended(2, "2.3.1996 8:00", "9:00", 12);
    Load(builder.Build());
    ChooseProject(2);
    Machine.TypeKeys("2\r2\r");
    // Eleven steps down reach rate 12, which entry 2 has already, so the record must come out
    // unchanged.
    ChooseRate(12);
    ChangeRateOfBlock();
    EXPECT_TRUE(
        Shows(25, 17, "No. 2  Verrechnungssatz = 12", ColourSet::Black, ColourSet::LightGreen));
    EXPECT_TRUE(Shows(16, 19, "Nummer des Verrechnungssatzes. [Maus oder Cursor.]",
                      ColourSet::Black, ColourSet::LightCyan));
    EXPECT_TRUE(test::SameRecord(Program.Database, Before)) << "12 is what entry 2 had";
}

TEST_F(ChangeRateOfBlockTest, WithoutEntriesOrRatesNothingIsAsked) {
    struct Refusal {
        TimeDatabase Record;
        int Column;
        std::string Text;
    };
    // The first record has a rate but no entries, the second an entry but no rates. Either lack
    // ends the command before the first input.
    const Refusal refusals[] = {
        {RecordBuilder().Projects(2).Rates({80}).Build(), 25, " K e i n e    E i n t r ä g e  ! "},
        {RecordBuilder().Projects(2).Ended(2, "1.3.1996 8:00", "9:00", 1).Build(), 5,
         " K e i n    V e r r e c h n u n g s s a t z    e i n g e t r a g e n ! "},
    };
    for (const Refusal& refusal : refusals) {
        Load(refusal.Record);
        ChooseProject(2);
        // The clock runs on from one record to the next, so only the difference belongs to this
        // one.
        const long start = Machine.ElapsedMs();
        ChangeRateOfBlock();
        EXPECT_TRUE(Shows(refusal.Column, 12, refusal.Text, ColourSet::Blue, ColourSet::Yellow));
        EXPECT_TRUE(RowHoldsOnly(5, 2, "")) << "no input";
        EXPECT_EQ(Machine.ElapsedMs() - start, 1500 + 270);
        EXPECT_TRUE(test::SameRecord(Program.Database, Before));
        EXPECT_TRUE(Machine.ScriptUsedUp());
    }
}

}  // namespace
}  // namespace gandelor
