/*
 * Checks when EditRates asks before it changes an amount that billed entries carry, how it counts
 * those entries and which answers let the change through. Key scripts drive the command over a
 * record in memory; a script that ends at the question makes the command throw, which leaves the
 * question on the virtual screen to be looked at. The last two tests work on a data file instead:
 * NeighbourAtKey, installed as the back end in front of the virtual machine, has a second
 * SharedDataFile change that file after the place is chosen and before the amount is confirmed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataFileFixture.h"
#include "MasterDataFixture.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "database/SharedDataFile.h"
#include "masterdata/EditRates.h"
#include "screen/Messages.h"

namespace gandelor {
namespace {

using test::RecordBuilder;

const std::string PluralQuestion = " Betrag von 3 abgerechneten Einträgen ändern (J/N)? ";
const std::string SingularQuestion = " Betrag von 1 abgerechneten Eintrag ändern (J/N)? ";
constexpr int QuestionColumn = 20;
constexpr int QuestionRow = 10;  // below a list of three

// Rate 2 is carried by three entries up to their project's last billing mark, in projects 1 and 3
// (one of them ended before the mark without being billed itself), and by two entries that no
// mark covers: one after project 3's mark and one in project 2, which has none.
TimeDatabase ThreeBilledWithRateTwo() {
    // The billed entry of project 3 carries rate 1, so it is not counted itself, but its mark
    // covers the entry with rate 2 at 8:00 before it. That makes two from project 1 and one from
    // project 3; changing the order or rates here changes the 3 in PluralQuestion.
    return RecordBuilder()
        .Projects(3)
        .Rates({10, 20, 30})
        .Billed(1, "4.3.1996 8:00", "9:00", 2)
        .Billed(1, "4.3.1996 10:00", "11:00", 2)
        .Ended(2, "4.3.1996 8:00", "9:00", 2)
        .Ended(3, "4.3.1996 8:00", "9:00", 2)
        .Billed(3, "4.3.1996 10:00", "11:00", 1)
        .Ended(3, "5.3.1996 8:00", "9:00", 2)
        .Build();
}

// Takes the record by value, so the caller's copy stays as it was and can still serve as the state
// before.
TimeDatabase WithRate(TimeDatabase record, int number, std::uint16_t amount) {
    record.setRate(number, amount);
    return record;
}

class BilledRateQuestionTest : public test::MasterDataTest {
  protected:
    // The text is compared over its whole length, outer blanks included; the colours are looked at
    // in its first cell.
    bool QuestionStands(const std::string& question) const {
        return TextUnder(QuestionColumn, QuestionRow, question) == question &&
               CellAt(QuestionColumn, QuestionRow).Background ==
                   static_cast<int>(ColourSet::Blue) &&
               CellAt(QuestionColumn, QuestionRow).Foreground ==
                   static_cast<int>(ColourSet::Yellow);
    }
};

// In each script the last Enter is meant for the place prompt, which it leaves. If the question
// came up, it would get that Enter instead, beep and wait for another key, so the run would fail
// with an exhausted script.
TEST_F(BilledRateQuestionTest, AsksOnlyWhenANewAmountReachesABilledEntry) {
    const struct {
        const char* Name;
        TimeDatabase Record;
        std::string Keys;
        // The amount rate 2 must have afterwards; in the last case that is the 20 it had before.
        std::uint16_t Amount;
    } cases[] = {
        {"no entries", RecordBuilder().Projects(1).Rates({10, 20, 30}).Build(), "2\r55\r\r", 55},
        {"billed entries carry other rates",
         RecordBuilder()
             .Projects(2)
             .Rates({10, 20, 30})
             .Billed(1, "4.3.1996 8:00", "9:00", 1)
             .Billed(2, "4.3.1996 8:00", "9:00", 3)
             .Build(),
         "2\r55\r\r", 55},
        {"only entries that no mark covers carry it",
         RecordBuilder()
             .Projects(2)
             .Rates({10, 20, 30})
             .Billed(1, "4.3.1996 8:00", "9:00", 1)
             .Ended(1, "4.3.1996 10:00", "11:00", 2)
             .Ended(2, "4.3.1996 8:00", "9:00", 2)
             .Build(),
         "2\r55\r\r", 55},
        {"the same amount again", ThreeBilledWithRateTwo(), "2\r20\r\r", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Program.Database = c.Record;
        Machine.TypeKeys(c.Keys);
        EditRates();
        EXPECT_TRUE(Machine.ScriptUsedUp());
        EXPECT_TRUE(Machine.Tones().empty());
        EXPECT_TRUE(test::SameRecord(Program.Database, WithRate(c.Record, 2, c.Amount)));
    }
}

// The scripts stop right after the amount's Enter, so the command runs out of keys while it waits
// for the answer. An amount of 0 is a change like the others here: it takes the three entries'
// amount away and must be asked about too.
TEST_F(BilledRateQuestionTest, CountsTheBilledEntriesOfAllProjects) {
    const struct {
        const char* Name;
        TimeDatabase Record;
        std::string Keys;
        const std::string& Question;
    } cases[] = {
        {"three in two projects", ThreeBilledWithRateTwo(), "2\r55\r", PluralQuestion},
        {"one",
         RecordBuilder()
             .Projects(1)
             .Rates({10, 20, 30})
             .Billed(1, "4.3.1996 8:00", "9:00", 3)
             .Build(),
         "3\r55\r", SingularQuestion},
        {"an amount that ends the list", ThreeBilledWithRateTwo(), "2\r0\r", PluralQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Program.Database = c.Record;
        Machine.TypeKeys(c.Keys);
        EXPECT_THROW(EditRates(), platform::ScriptExhausted);
        EXPECT_TRUE(QuestionStands(c.Question)) << Machine.Video().Dump();
        EXPECT_TRUE(test::SameRecord(Program.Database, c.Record))
            << "nothing changes before the answer";
    }
}

TEST_F(BilledRateQuestionTest, OnlyJChangesTheAmount) {
    using Answer = std::function<void(platform::VirtualBackend&)>;
    // The typed keys are captured by value because the returned function runs later, in the loop,
    // when the parameter is gone.
    const auto keys = [](std::string typed) {
        return [typed](platform::VirtualBackend& m) { m.TypeKeys(typed); };
    };
    const struct {
        const char* Name;
        Answer Given;
        bool Changes;
        // Whether the question must refuse a key with a tone before it gets a valid answer. Enter
        // is such a key, so it cannot confirm the change by accident.
        bool Beeps = false;
    } cases[] = {
        {"J", keys("J"), true},
        {"j", keys("j"), true},
        {"N", keys("N"), false},
        {"n", keys("n"), false},
        {"Escape", keys("\x1b"), false},
        {"another key, then J", keys("xJ"), true, true},
        {"another key, then N", keys("\rN"), false, true},
        {"right click", [](platform::VirtualBackend& m) { m.ClickMouse(1); }, false},
        // Were the left button a yes, the N would be typed as a place and refused.
        {"left click, then N",
         [](platform::VirtualBackend& m) {
             m.ClickMouse(0);
             m.TypeKeys("N");
         },
         false},
    };
    Program.MouseButtons = 2;
    const TimeDatabase before = ThreeBilledWithRateTwo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Program.Database = before;
        Machine.TypeKeys("2\r55\r");
        c.Given(Machine);
        // Answers the place prompt that follows the question, whether the amount was changed or
        // not, and so ends the command.
        Machine.TypeKeys("\r");
        // The machine is shared by all cases, so tones of earlier ones may be in the list; only
        // growth during this run counts.
        const std::size_t tones = Machine.Tones().size();
        EditRates();
        EXPECT_TRUE(Machine.ScriptUsedUp());
        EXPECT_EQ(Machine.Tones().size() > tones, c.Beeps);
        EXPECT_TRUE(
            test::SameRecord(Program.Database, c.Changes ? WithRate(before, 2, 55) : before));
    }
}

// Another program acts on the data file while the amount is typed.
class NeighbourAtKey : public test::HeldScreens {
  public:
    using HeldScreens::HeldScreens;
    std::uint8_t ReadKey() override {
        // The neighbour acts before the key is handed over, so the command has not seen the key
        // yet when the file changes. The equality lets it act at one read only, even if the
        // command reads many more keys.
        if (++read_ == At && Neighbour) Neighbour();
        return HeldScreens::ReadKey();
    }

    std::function<void()> Neighbour;
    // The number of the read at which the neighbour acts, counted from 1; with 0 it does not act.
    int At = 0;

  private:
    int read_ = 0;
};

class BilledRateQuestionOnFileTest : public BilledRateQuestionTest {
  protected:
    void SetUp() override {
        BilledRateQuestionTest::SetUp();
        // Must follow the base's SetUp, which installs Held; the later call puts Keys in force.
        // Pauses are therefore recorded by Keys, and HeldMessage, which asks Held, is of no use in
        // these tests.
        platform::InstallBackend(Keys);
    }
    void TearDown() override {
        // Closed here because the fixture's members, among them the directory the file lies in,
        // are destroyed after TearDown.
        Program.File.reset();
        BilledRateQuestionTest::TearDown();
    }

    // Opens the data file as GANDELOR does, and lets another GANDELOR change it while the amount's
    // first key is being read.
    void Open(const TimeDatabase& record, std::function<void(TimeDatabase&)> change) {
        test::WriteRecordFile(DataFile, record);
        Program.File.emplace(DataFile, Program.Database, test::MachinePatience());
        // With "2\r55\r" the reads are 2, Enter, 5: the third is the first digit of the amount.
        Keys.At = 3;  // after the place and its Enter
        // The change is captured by value, since the function runs long after Open has returned.
        // The neighbour has a record of its own, so its change can reach the command through the
        // file alone.
        Keys.Neighbour = [this, change] {
            TimeDatabase other;
            SharedDataFile neighbour(DataFile, other, test::MachinePatience());
            neighbour.Apply(other, change);
            ASSERT_FALSE(neighbour.TakeFailure());
        };
    }

    test::TempDirectory Directory;
    // Built from Directory, so it has to be declared after it.
    const std::filesystem::path DataFile = Directory / "GANDELOR.DAT";
    NeighbourAtKey Keys{Machine};
};

// When the place is chosen the entry is merely ended and no question would be due. The neighbour
// bills it before the amount is confirmed, so the count must come from the file's present state:
// one entry, singular wording.
TEST_F(BilledRateQuestionOnFileTest, ABillingMarkMadeMeanwhileCounts) {
    Open(RecordBuilder()
             .Projects(1)
             .Rates({10, 20, 30})
             .Ended(1, "4.3.1996 8:00", "9:00", 2)
             .Build(),
         [](TimeDatabase& record) { record.setState(1, 1, EntryState::Billed); });
    Machine.TypeKeys("2\r55\r");
    EXPECT_THROW(EditRates(), platform::ScriptExhausted);
    EXPECT_TRUE(QuestionStands(SingularQuestion)) << Machine.Video().Dump();
}

// The editor showed 20 for place 2 and the neighbour makes it 25, so the typed 55 rests on an
// outdated amount. The refusal must come before the question: the script holds no J or N, just the
// Enter that leaves the place prompt. The file must end with the neighbour's 25.
TEST_F(BilledRateQuestionOnFileTest, AnAmountChangedMeanwhileIsRefusedWithoutAQuestion) {
    const TimeDatabase before = ThreeBilledWithRateTwo();
    Open(before, [](TimeDatabase& record) { record.setRate(2, 25); });
    Machine.TypeKeys("2\r55\r\r");
    EditRates();
    EXPECT_TRUE(Machine.ScriptUsedUp());
    EXPECT_TRUE(Keys.Held(25, QuestionRow, test::Utf8(ChangedMeanwhile),
                          static_cast<int>(ColourSet::Blue), static_cast<int>(ColourSet::Yellow)));
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(DataFile), WithRate(before, 2, 25)));
}

}  // namespace
}  // namespace gandelor
