/*
 * Runs the two delete commands against prepared records and checks what they leave in the record
 * and on the screen. A parameterized case carries a command, a record, the expected change of one
 * entry's state and the expected message; one test body loads the record, queues the choice of
 * project 2, calls the handler and compares the outcome with the copy in `Before`. A second
 * fixture covers what a single call cannot show: several commands in a row, and Escape in the
 * chooser.
 */
#include <optional>
#include <string>

#include "CommandScenario.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "corrections/ChangeRateOfBlock.h"
#include "corrections/DeleteLatestBegin.h"
#include "corrections/DeleteLatestEnd.h"

namespace gandelor {
namespace {

using test::RecordBuilder;

struct Command {
    void (*Handler)();
    ColourSet Frame;
    int TitleColumn;
    const char* Title;
};

const Command ShiftF1{DeleteLatestBegin, ColourSet::LightMagenta, 30, " Projektbeginn löschen "};
const Command ShiftF2{DeleteLatestEnd, ColourSet::LightBlue, 31, " Projektende löschen "};

struct Message {
    int Column;
    std::string Text;  // UTF-8
    ColourSet Background;
    ColourSet Foreground;
    int HoldMs;
    bool Beep;
};

// The answer when a begin is to be deleted although the latest entry is ended or billed: the end
// has to go first.
const Message EndFirst{
    25, " Zunächst das Projektende löschen ! ", ColourSet::Blue, ColourSet::Yellow, 2000, true};
const Message NoEntries{
    25, " K e i n e    E i n t r ä g e  ! ", ColourSet::Blue, ColourSet::Yellow, 1500, true};

// The message names the date alone, without the time of the stamp.
Message BeginDeleted(const std::string& date) {
    return {
        22,   " Projektbeginn " + date + " gelöscht ! ", ColourSet::Magenta, ColourSet::White, 2000,
        false};
}
Message EndDeleted(const std::string& date) {
    return {24,   " Projektende " + date + " gelöscht ! ", ColourSet::Blue, ColourSet::White, 2000,
            false};
}

// Project 2 with 24 entries ended and its 25th as given.
TimeDatabase TwentyFiveEntries(bool lastEnded) {
    RecordBuilder builder;
    builder.Projects(2).Rates({80});
    // Runs to SlotsUsed - 1, so the entry added below takes the last slot and the commands are
    // tried at the upper edge.
    for (int i = 1; i < SlotsUsed; ++i) builder.Ended(2, "2.2.1996 8:00", "9:00", 1);
    // The ended entry runs past midnight on purpose: a message built from the begin stamp would
    // show 1.4.1996 instead of 2.4.1996.
    if (lastEnded)
        builder.Ended(2, "1.4.1996 7:30", "2.4.1996 0:15", 1);
    else
        builder.Begun(2, "1.4.1996 7:30");
    return builder.Build();
}

struct DeleteCase {
    const char* Name;
    Command Run;
    TimeDatabase Record;  // project 2 is chosen
    // Counted from 1, and 0 where the project has no entry; read only when LatestBecomes holds a
    // state.
    int Latest;
    std::optional<EntryState> LatestBecomes;  // nothing: the record stays as it was
    Message Shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.Name;
}

class DeleteLatestTest : public test::CommandScenarioTest,
                         public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteLatestTest, ChangesOnlyTheLatestStateAndSaysSo) {
    const DeleteCase& c = GetParam();
    Load(c.Record);
    ChooseProject(2);
    c.Run.Handler();

    // The expectation is the old record with at most one setState, so whatever else a command
    // alters shows up as a difference.
    TimeDatabase expected = Before;
    if (c.LatestBecomes) expected.setState(2, c.Latest, *c.LatestBecomes);
    EXPECT_TRUE(test::SameRecord(Program.Database, expected));

    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(c.Run.Frame));
    EXPECT_TRUE(Shows(c.Run.TitleColumn, 1, c.Run.Title, ColourSet::White, ColourSet::Black));
    const Message& m = c.Shown;
    EXPECT_TRUE(Shows(m.Column, 12, m.Text, m.Background, m.Foreground));
    // Nothing else in the window: the project list is gone, and a date has no time after it.
    EXPECT_EQ(TextAt(2, 3, 78), std::string(78, ' '));
    EXPECT_TRUE(RowHoldsOnly(12, m.Column, m.Text));
    // The clock is the simulated one, and a beep adds 270 ms to the hold time: EndFirst takes 2000
    // + 270 = 2270 ms, a successful deletion 2000 ms.
    EXPECT_EQ(Machine.ElapsedMs(), m.HoldMs + (m.Beep ? 270 : 0));
    EXPECT_EQ(Beeps(), m.Beep ? 1 : 0);
}

// Two cases hide a trap. BeginWithoutEntries puts an ended entry into project 1 while project 2 is
// chosen, so a search across projects would fail. The end of a billed entry leads straight back to
// Begun, not to Ended. The names also become the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteLatestTest,
    ::testing::Values(
        DeleteCase{"BeginOfABegunEntryGoes", ShiftF1,
                   RecordBuilder()
                       .Projects(2)
                       .Ended(2, "3.3.1996 8:00", "12:15", 1)
                       .Begun(2, "4.3.1996 9:00")
                       .Build(),
                   2, EntryState::Free, BeginDeleted("4.3.1996")},
        DeleteCase{"BeginOfAnEndedEntryStays", ShiftF1,
                   RecordBuilder()
                       .Projects(2)
                       .Ended(2, "3.3.1996 8:00", "12:15", 1)
                       .Ended(2, "4.3.1996 9:00", "17:00", 1)
                       .Build(),
                   2, std::nullopt, EndFirst},
        DeleteCase{"BeginOfABilledEntryStays", ShiftF1,
                   RecordBuilder().Projects(2).Billed(2, "3.3.1996 8:00", "12:15", 1).Build(), 1,
                   std::nullopt, EndFirst},
        DeleteCase{"BeginWithoutEntries", ShiftF1,
                   RecordBuilder().Projects(2).Ended(1, "3.3.1996 8:00", "12:15", 1).Build(), 0,
                   std::nullopt, NoEntries},
        DeleteCase{"BeginOfTheTwentyFifthEntryGoes", ShiftF1, TwentyFiveEntries(false), 25,
                   EntryState::Free, BeginDeleted("1.4.1996")},
        DeleteCase{"EndOfAnEndedEntryGoesWithTheDateOfTheEnd", ShiftF2,
                   RecordBuilder()
                       .Projects(2)
                       .Ended(2, "3.3.1996 8:00", "12:15", 1)
                       .Ended(2, "5.3.1996 22:00", "6.3.1996 1:30", 2)
                       .Build(),
                   2, EntryState::Begun, EndDeleted("6.3.1996")},
        DeleteCase{"EndOfABilledEntryGoesWithItsMark", ShiftF2,
                   RecordBuilder()
                       .Projects(2)
                       .Billed(2, "3.3.1996 8:00", "12:15", 1)
                       .Billed(2, "5.3.1996 8:00", "9:00", 1)
                       .Build(),
                   2, EntryState::Begun, EndDeleted("5.3.1996")},
        DeleteCase{"EndOfABegunEntryStays", ShiftF2,
                   RecordBuilder()
                       .Projects(2)
                       .Ended(2, "3.3.1996 8:00", "12:15", 1)
                       .Begun(2, "4.3.1996 9:00")
                       .Build(),
                   2, std::nullopt,
                   Message{10, " K e i n    P r o j e k t e n d e    e i n g e t r a g e n  ! ",
                           ColourSet::Blue, ColourSet::Yellow, 1500, true}},
        DeleteCase{"EndWithoutEntries", ShiftF2, RecordBuilder().Projects(2).Build(), 0,
                   std::nullopt, NoEntries},
        DeleteCase{"EndOfTheTwentyFifthEntryGoes", ShiftF2, TwentyFiveEntries(true), 25,
                   EntryState::Begun, EndDeleted("2.4.1996")}),
    [](const auto& info) { return std::string(info.param.Name); });

class DeleteSequenceTest : public test::CommandScenarioTest {};

TEST_F(DeleteSequenceTest, EndThenBeginRemoveOneEntryAndNoMore) {
    Load(RecordBuilder()
             .Projects(1)
             .Ended(1, "3.3.1996 8:00", "12:15", 1)
             .Ended(1, "4.3.1996 9:00", "17:00", 1)
             .Build());
    // One choice for each of the three commands below, queued before the first one runs.
    for (int command = 0; command < 3; ++command) ChooseProject(1);
    // Entry 2 goes from Ended to Begun here and to Free with the next call. The third call then
    // meets entry 1, which is still ended, and must refuse.
    DeleteLatestEnd();
    DeleteLatestBegin();
    DeleteLatestBegin();
    TimeDatabase expected = Before;
    expected.setState(1, 2, EntryState::Free);
    EXPECT_TRUE(test::SameRecord(Program.Database, expected));
    // This is the refusal of the third call; the messages of the first two are not checked here.
    EXPECT_TRUE(Shows(EndFirst.Column, 12, EndFirst.Text, ColourSet::Blue, ColourSet::Yellow));
}

TEST_F(DeleteSequenceTest, EscapeInTheChooserChangesNothing) {
    // The entry is begun, so without the Escape DeleteLatestBegin would really remove it.
    Load(RecordBuilder().Projects(1).Rates({80}).Begun(1, "4.3.1996 9:00").Build());
    for (void (*command)() : {DeleteLatestBegin, DeleteLatestEnd, ChangeRateOfBlock}) {
        Machine.TypeKeys("\x1b");
        command();
        EXPECT_TRUE(test::SameRecord(Program.Database, Before));
    }
    // Each message holds the screen for some simulated time, so a clock still at 0 after all three
    // commands shows that none appeared.
    EXPECT_EQ(Machine.ElapsedMs(), 0) << "no message";
}

}  // namespace
}  // namespace gandelor
