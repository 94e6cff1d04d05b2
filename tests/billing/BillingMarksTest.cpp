/*
 * Drives SetBillingMark and DeleteBillingMark by typed keys and checks the record in memory, the
 * screen and the time passed. Each test loads a record, queues the keys for the project and, when
 * marking, the date, and then calls the command, which takes its keys from that queue as it runs.
 * The record expected is Before, the state as loaded, with at most the marked entries changed, so
 * a stray change anywhere else fails as well.
 */
#include <optional>
#include <string>
#include <vector>

#include "CommandScenario.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "billing/BillingMarks.h"

namespace gandelor {
namespace {

using test::RecordBuilder;

// Project 2's entries end on 3, 5 and 10 March (at 23:59), at midnight into 12 March, and at
// 23:00 on 30 April and after midnight into 1 May.
TimeDatabase SixEntries() {
    // Slots count from 1 in this order, so the entry of 10 March is slot 3 and the two of 30 April
    // are 5 and 6.
    return RecordBuilder()
        .Projects(2)
        .Ended(2, "3.3.1996 8:00", "12:00", 1)
        .Ended(2, "5.3.1996 8:00", "12:00", 1)
        .Ended(2, "10.3.1996 8:00", "23:59", 1)
        .Ended(2, "11.3.1996 22:00", "12.3.1996 0:00", 1)
        .Ended(2, "30.4.1996 8:00", "23:00", 1)
        .Ended(2, "30.4.1996 23:30", "1.5.1996 0:30", 1)
        .Build();
}

// The third entry was ended before the typed date, but its end has been taken back.
TimeDatabase ThirdEntryOpenAgain() {
    TimeDatabase record = RecordBuilder()
                              .Projects(2)
                              .Ended(2, "3.3.1996 8:00", "12:00", 1)
                              .Ended(2, "5.3.1996 8:00", "12:00", 1)
                              .Begun(2, "6.3.1996 8:00")
                              .Build();
    // Only the stamp is set; the entry stays open. A search going by end stamps alone would take
    // slot 3 for 31.12.1996, where slot 2 is expected.
    record.setEndStamp(2, 3, test::Stamp("6.3.1996 9:00"));
    return record;
}

struct Refusal {
    int Column;
    std::string Text;  // UTF-8
    // Without the 270 ms of the beep, which the test adds for each refusal.
    int HoldMs;
};

const Refusal DateForm{23, " Datum in der Form  TT.MM.JJJJ ! ", 1500};
const Refusal DayRange{21, " Nur Eingaben 1 bis 31 für Tage erlaubt ! ", 2000};
const Refusal MonthRange{21, " Nur Eingaben 1 bis 12 für Monate erlaubt ! ", 2000};
const Refusal YearRange{21, " Nur Eingaben 1980 bis 2107 für Jahre erlaubt ! ", 2000};

struct MarkCase {
    const char* Name;
    TimeDatabase Record;                   // project 2 is chosen
    // An empty input leaves the command, so rows that end in refusals close with one more Enter.
    std::string Typed;                     // the date inputs, each ended by Enter
    int Marked;                            // slot, 0 for none
    // This is the begin date of the marked entry, not the date typed. With nothing to mark the
    // confirmation still comes and reads 0.0.1980; nullopt means that the input was left and
    // nothing was confirmed.
    std::optional<std::string> Confirmed;  // the date the confirmation shows
    std::vector<Refusal> Refusals;
};

void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.Name;
}

class SetBillingMarkTest : public test::CommandScenarioTest,
                           public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SetBillingMarkTest, MarksTheLastEntryEndedByTheTypedDay) {
    const MarkCase& c = GetParam();
    Load(c.Record);
    ChooseProject(2);
    Machine.TypeKeys(c.Typed);
    SetBillingMark();

    TimeDatabase expected = Before;
    // Slot 0 stands for no mark and must not reach setState; the record is then expected
    // unchanged.
    if (c.Marked > 0) expected.setState(2, c.Marked, EntryState::Billed);
    EXPECT_TRUE(test::SameRecord(Program.Database, expected));
    // Adds up the time the messages take. One bad form followed by a good date gives 1500 + 270 +
    // 3000 = 4770 ms.
    long held = 0;
    for (const Refusal& refusal : c.Refusals) {
        // Looks for the message as it was held on the screen, since row 14 is already empty again
        // when the command returns.
        EXPECT_TRUE(Held(refusal.Column, 14, refusal.Text, ColourSet::Blue, ColourSet::Yellow));
        held += refusal.HoldMs + 270;
    }
    EXPECT_TRUE(RowHoldsOnly(14, 2, "")) << "each refusal is erased";
    EXPECT_EQ(Beeps(), static_cast<int>(c.Refusals.size()));
    if (c.Confirmed) {
        EXPECT_TRUE(Shows(22, 15, " Abrechnung zum " + *c.Confirmed + " gespeichert ! ",
                          ColourSet::Green, ColourSet::White));
        held += 3000;
    }
    EXPECT_EQ(Machine.ElapsedMs(), held);
}

// An entry counts by the day it ended. For 11.3. slot 3 is marked, because slot 4 ended at 0:00 on
// 12.3.; 31.04. is accepted and stops at slot 5, because slot 6 ended on 1.5. The day is checked
// before the year, so 65537.1.96 gets the day's message alone; cut to 16 bits, 65537 would be a
// valid 1. The full project makes the search end at its last slot, 25. In the rows around 2050 the
// typed day must include slot 2 and leave out slot 3, one day later.
INSTANTIATE_TEST_SUITE_P(
    Dates, SetBillingMarkTest,
    ::testing::Values(
        MarkCase{"TheEntryEndedThatDayWithItsBeginDate",
                 SixEntries(),
                 "10.03.1996\r",
                 3,
                 "10.3.1996",
                 {}},
        MarkCase{"MidnightBelongsToTheNextDay", SixEntries(), "11.3.1996\r", 3, "10.3.1996", {}},
        MarkCase{"SingleDigits", SixEntries(), "9.3.1996\r", 2, "5.3.1996", {}},
        MarkCase{"BeforeTheFirstEnd", SixEntries(), "3.3.1995\r", 0, "0.0.1980", {}},
        MarkCase{"ThirtyFirstOfApril", SixEntries(), "31.04.1996\r", 5, "30.4.1996", {}},
        MarkCase{"AllTwentyFive",
                 RecordBuilder().Projects(2).Full(2).Build(),
                 "1.3.1996\r",
                 25,
                 "1.2.1996",
                 {}},
        MarkCase{
            "AnOpenEntryStopsTheSearch", ThirdEntryOpenAgain(), "31.12.1996\r", 2, "5.3.1996", {}},
        MarkCase{"BeforeAnOpenFirstEntry",
                 RecordBuilder().Projects(2).Begun(2, "6.3.1996 8:00").Build(),
                 "31.12.1996\r",
                 0,
                 "0.0.1980",
                 {}},
        MarkCase{"YearsAfter2043CompareRight",
                 RecordBuilder()
                     .Projects(2)
                     .Ended(2, "31.12.2043 8:00", "23:59", 1)
                     .Ended(2, "1.6.2050 8:00", "9:00", 1)
                     .Ended(2, "2.6.2050 8:00", "9:00", 1)
                     .Build(),
                 "1.6.2050\r",
                 2,
                 "1.6.2050",
                 {}},
        MarkCase{"EmptyInputLeaves", SixEntries(), "\r", 0, std::nullopt, {}},
        MarkCase{"DayOutOfRange",
                 SixEntries(),
                 "0.4.1996\r32.4.1996\r\r",
                 0,
                 std::nullopt,
                 {DayRange, DayRange}},
        MarkCase{
            "DayIsNotCutTo16Bits", SixEntries(), "65537.1.96\r\r", 0, std::nullopt, {DayRange}},
        MarkCase{"MonthOutOfRange", SixEntries(), "1.13.1996\r\r", 0, std::nullopt, {MonthRange}},
        MarkCase{"PartsMissing",
                 SixEntries(),
                 "1.4\r1.4.\r1,4,1996\r.4.1996\r\r",
                 0,
                 std::nullopt,
                 {DateForm, DateForm, DateForm, DateForm}},
        MarkCase{"YearsAStampCannotHold",
                 SixEntries(),
                 "1.1.1979\r1.1.2108\r\r",
                 0,
                 std::nullopt,
                 {YearRange, YearRange}},
        MarkCase{"AskedAgainAfterARefusal",
                 SixEntries(),
                 "1.4\r10.3.1996\r",
                 3,
                 "10.3.1996",
                 {DateForm}}),
    [](const auto& info) { return std::string(info.param.Name); });

class BillingMarkScreenTest : public test::CommandScenarioTest {};

TEST_F(BillingMarkScreenTest, DatePromptUnderTheProjectName) {
    Load(SixEntries());
    ChooseProject(2);
    Machine.TypeKeys("10.3.1996\r");
    SetBillingMark();
    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(ColourSet::LightGray));
    EXPECT_TRUE(RowHoldsOnly(3, 2, "")) << "the project list is gone";
    EXPECT_TRUE(Shows(36, 1, " Projekt 2 ", ColourSet::White, ColourSet::Black));
    EXPECT_TRUE(Shows(18, 12, " Abrechnung bis Datum  (TT.MM.JJJJ)   10.3.1996", ColourSet::Black,
                      ColourSet::Yellow));
}

TEST_F(BillingMarkScreenTest, SameDateTwiceLeavesOneMark) {
    Load(SixEntries());
    for (int run = 0; run < 2; ++run) {
        ChooseProject(2);
        Machine.TypeKeys("10.3.1996\r");
    }
    // The keys for both runs are queued already. The second run finds slot 3 billed and must
    // settle on it again, not pass on to a neighbour.
    SetBillingMark();
    SetBillingMark();
    TimeDatabase expected = Before;
    expected.setState(2, 3, EntryState::Billed);
    EXPECT_TRUE(test::SameRecord(Program.Database, expected));
}

TEST_F(BillingMarkScreenTest, DeleteTakesTheLatestMarkEachTime) {
    RecordBuilder builder;
    builder.Projects(2);
    // One entry a day, so slot and day are the same number; 3 and 7 are billed.
    for (int day = 1; day <= 8; ++day) {
        const std::string begin = std::to_string(day) + ".3.1996 8:00";
        if (day == 3 || day == 7)
            builder.Billed(2, begin, "9:00", 1);
        else
            builder.Ended(2, begin, "9:00", 1);
    }
    Load(builder.Build());
    TimeDatabase expected = Before;
    // The later mark goes first. Each deletion returns its entry to Ended and leaves the older
    // mark for the next call.
    for (const auto& [slot, date] : {std::pair{7, "7.3.1996"}, std::pair{3, "3.3.1996"}}) {
        ChooseProject(2);
        const long start = Machine.ElapsedMs();
        DeleteBillingMark();
        expected.setState(2, slot, EntryState::Ended);
        EXPECT_TRUE(test::SameRecord(Program.Database, expected));
        EXPECT_TRUE(Held(24, 10, " Abrechnung zum " + std::string(date) + " gelöscht. ",
                         ColourSet::Magenta, ColourSet::White));
        EXPECT_EQ(Machine.ElapsedMs() - start, 2000);
    }
    // Both marks are gone now, so a third call must end without message, wait or beep.
    ChooseProject(2);
    const long start = Machine.ElapsedMs();
    DeleteBillingMark();
    EXPECT_TRUE(test::SameRecord(Program.Database, expected));
    EXPECT_EQ(Machine.ElapsedMs(), start) << "no message";
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(BillingMarkScreenTest, EscapeInTheChooserChangesNothing) {
    struct Command {
        void (*Handler)();
        ColourSet Frame;
        int TitleColumn;
        const char* Title;
    };
    // The billed entry gives the delete command something to lose if Escape were taken as a
    // choice.
    Load(RecordBuilder().Projects(1).Billed(1, "3.3.1996 8:00", "9:00", 1).Build());
    for (const Command& command :
         {Command{SetBillingMark, ColourSet::LightGray, 35, " Abrechnung "},
          Command{DeleteBillingMark, ColourSet::Yellow, 31, " Abrechnung löschen "}}) {
        // One Escape for each command, typed just before its call.
        Machine.TypeKeys("\x1b");
        command.Handler();
        EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(command.Frame));
        EXPECT_TRUE(
            Shows(command.TitleColumn, 1, command.Title, ColourSet::White, ColourSet::Black));
        EXPECT_TRUE(test::SameRecord(Program.Database, Before));
    }
    // Neither command may beep or hold a message when it is left this way.
    EXPECT_EQ(Machine.ElapsedMs(), 0);
}

}  // namespace
}  // namespace gandelor
