/*
 * Runs ProjectBegin and ProjectEnd with scripted keys and checks what they show and which bytes of
 * the record they change. A test loads a record through Use, which also keeps a copy, queues the
 * keys and calls the routine. Comparing the record with that copy shows that a success touches
 * only its own fields and that a refusal or a cancelled choice touches nothing. Messages are
 * checked by place, text and colours, and by how long they hold up the program.
 */
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "RecordChanges.h"
#include "RecordFile.h"
#include "VirtualMachine.h"
#include "recording/ProjectBegin.h"
#include "recording/ProjectEnd.h"

namespace gandelor {
namespace {

using test::RecordBuilder;
using test::SameRecord;
using test::Stamp;

// Lists consecutive offsets, for fields that are several bytes long such as the four-byte stamps.
std::vector<std::size_t> Bytes(std::size_t offset, std::size_t count) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < count; ++i) offsets.push_back(offset + i);
    return offsets;
}

class StampingTest : public test::VirtualMachineTest {
  protected:
    // Must come before the routine under test. Whatever is set in the database after it counts as
    // a change in Changes().
    void Use(const RecordBuilder& builder) {
        Program.Database = builder.Build();
        before_ = Program.Database;
    }
    const TimeDatabase& Before() const { return before_; }
    std::vector<std::size_t> Changes() const {
        return test::ChangedOffsets(before_, Program.Database);
    }
    void ExpectMessage(int column, int row, const std::string& text, ColourSet background,
                       ColourSet foreground) {
        EXPECT_TEXT_AT(column, row, text);
        EXPECT_EQ(CellAt(column, row).Background, static_cast<int>(background));
        EXPECT_EQ(CellAt(column, row).Foreground, static_cast<int>(foreground));
    }
    // The corner cell belongs to the frame, so its foreground tells which window was drawn.
    int FrameColour() const { return CellAt(1, 1).Foreground; }

  private:
    TimeDatabase before_{};
};

TEST_F(StampingTest, BeginConfirmsTheMomentWithoutSecondsOrLeadingZeros) {
    Use(RecordBuilder().Projects(2));
    Machine.TypeKeys("\r");
    ProjectBegin();
    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::Cyan));
    ExpectMessage(26, 1, " Zeiterfassung: Projektbeginn ", ColourSet::White, ColourSet::Black);
    // A one-digit day or hour is padded with a blank, which keeps the text the same width.
    ExpectMessage(17, 10, " Projektbeginn:  5.3.1996  9:05  gesetzt ! ", ColourSet::Green,
                  ColourSet::White);
    EXPECT_TRUE(Machine.Tones().empty());
    EXPECT_EQ(Machine.ElapsedMs(), 2000);
    EXPECT_EQ(Program.Database.state(1, 1), EntryState::Begun);
}

TEST_F(StampingTest, BeginWritesOnlyTheStampAndStateOfTheFirstFreeSlot) {
    Use(RecordBuilder()
            .Projects(3)
            .Ended(2, "4.3.1996 8:00", "9:00", 1)
            .Ended(2, "4.3.1996 10:00", "11:00", 1));
    // Left over from an end that was taken back together with its begin.
    Program.Database.setEndStamp(2, 3, Stamp("4.3.1996 12:00"));
    // The leftovers sit in slot 3, the first free one after two ended entries. They must survive
    // the begin, so the only offsets expected below are the four stamp bytes and the state.
    Program.Database.setRateNumber(2, 3, 7);
    // A fresh copy is needed because the one made by Use does not have the leftovers and would
    // report them as changes.
    const TimeDatabase before = Program.Database;
    Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\r");
    ProjectBegin();

    std::vector<std::size_t> expected = Bytes(test::BeginStampOffset(2, 3), 4);
    expected.push_back(test::StateOffset(2, 3));
    EXPECT_EQ(test::ChangedOffsets(before, Program.Database), expected);
    const auto bytes = RecordBytes(Program.Database);
    const auto stamp = bytes.subspan(test::BeginStampOffset(2, 3), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(stamp.begin(), stamp.end()),
              (std::vector<std::uint8_t>{0xA0, 0x48, 0x65, 0x20}))
        << "5.3.1996 9:05:00, little-endian";
    EXPECT_EQ(bytes[test::StateOffset(2, 3)], 1);
}

// One case in which ProjectBegin must refuse: the record to load and the message expected in row
// 12, starting at Column.
struct BeginRefusal {
    const char* Name;
    RecordBuilder Record;
    const char* Message;
    int Column;
};

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// raw bytes of the whole record.
void PrintTo(const BeginRefusal& refusal, std::ostream* out) {
    *out << refusal.Name;
}

class BeginRefusalTest : public StampingTest, public ::testing::WithParamInterface<BeginRefusal> {};

TEST_P(BeginRefusalTest, WritesNothing) {
    Use(GetParam().Record);
    Machine.TypeKeys("\r");
    ProjectBegin();
    ExpectMessage(GetParam().Column, 12, GetParam().Message, ColourSet::Blue, ColourSet::Yellow);
    // A refusal beeps once, which is recorded as two tones, whereas a successful begin is silent.
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 1500);
    EXPECT_TRUE(SameRecord(Program.Database, Before()));
}

// The billed entry comes thirteenth, after twelve ended ones. The case shows that a billed entry
// still occupies its slot and leaves no room for a new begin.
RecordBuilder TwentyFourEndedAndOneBilled() {
    RecordBuilder record = RecordBuilder().Projects(4);
    for (int i = 1; i <= 12; ++i) record.Ended(1, "4.3.1996 8:00", "9:00", 1);
    record.Billed(1, "4.3.1996 10:00", "11:00", 1);
    return record.Full(1);
}

// The last argument turns Name into part of the test's name, so names must be unique and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Begin, BeginRefusalTest,
    ::testing::Values(BeginRefusal{"OpenEntry",
                                   RecordBuilder()
                                       .Projects(4)
                                       .Ended(1, "4.3.1996 8:00", "9:00", 1)
                                       .Begun(1, "5.3.1996 8:00"),
                                   " Projektende offen ! ", 30},
                      BeginRefusal{"TwentyFiveEnded", RecordBuilder().Projects(4).Full(1),
                                   " Projektbereich voll ! ", 29},
                      BeginRefusal{"TwentyFourEndedAndOneBilled", TwentyFourEndedAndOneBilled(),
                                   " Projektbereich voll ! ", 29}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StampingTest, CancelledChoiceWritesNothing) {
    // Project 2 is open and a rate exists, so neither is a reason for the end to stop; only ESC
    // is.
    Use(RecordBuilder().Projects(2).Rates({80}).Begun(2, "5.3.1996 8:00"));
    Machine.TypeKeys("\x1b");
    ProjectBegin();
    Machine.TypeKeys("\x1b");
    ProjectEnd();
    EXPECT_TRUE(SameRecord(Program.Database, Before()));
    EXPECT_TRUE(Machine.Tones().empty());
}

TEST_F(StampingTest, EndWithoutOpenEntryShowsItsOwnScreen) {
    // Rates are present, so the missing begin is the only thing that can be reported.
    Use(RecordBuilder().Projects(1).Rates({80, 95}).Ended(1, "4.3.1996 8:00", "9:00", 1));
    Machine.TypeKeys("\r");
    ProjectEnd();
    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::LightBlue));
    EXPECT_EQ(RowText(1).find("Zeiterfassung"), std::string::npos) << "a window without title";
    ExpectMessage(8, 12, " K e i n    P r o j e k t b e g i n n    e i n g e t r a g e n  ! ",
                  ColourSet::LightRed, ColourSet::White);
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 1500);
    EXPECT_TRUE(SameRecord(Program.Database, Before()));
}

TEST_F(StampingTest, EndWithoutRatesLeavesTheEntryBegun) {
    // Here the entry is open but no rate exists. The end must stop without stamping, so that the
    // entry can still be ended later.
    Use(RecordBuilder().Projects(1).Begun(1, "5.3.1996 8:00"));
    Machine.TypeKeys("\r");
    ProjectEnd();
    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::LightMagenta));
    ExpectMessage(5, 12, " K e i n    V e r r e c h n u n g s s a t z    e i n g e t r a g e n ! ",
                  ColourSet::LightRed, ColourSet::White);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 2000);
    EXPECT_TRUE(SameRecord(Program.Database, Before()));
}

TEST_F(StampingTest, EndWithThreeRatesPromptsInRow8AndConfirmsInRow10) {
    Use(RecordBuilder()
            .Projects(2)
            .Rates({80, 95, 110})
            .Ended(2, "4.3.1996 8:00", "9:00", 1)
            .Begun(2, "5.3.1996 8:00"));
    // The first Down and Enter choose project 2, the next two Downs and Enter rate 3. Both
    // choosers read from the same script in turn.
    Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\r");
    Machine.TypeKey(Keys::Down);
    Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\r");
    ProjectEnd();

    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::LightMagenta));
    ExpectMessage(27, 1, " Zeiterfassung: Projektende ", ColourSet::White, ColourSet::Black);
    ExpectMessage(16, 8, "Nummer des Verrechnungssatzes. [Maus oder Cursor.]", ColourSet::Black,
                  ColourSet::LightCyan);
    // The row depends on the length of the rate list: row 10 for three rates, row 9 for the two in
    // the last test.
    ExpectMessage(20, 10, " Projektende:  5.3.1996  9:05  gesetzt ! ", ColourSet::Red,
                  ColourSet::White);
    EXPECT_TRUE(Machine.Tones().empty());

    // The vectors are compared in order, so the offsets have to be added in the order in which
    // ChangedOffsets reports them. The begin stamp is not among them and must stay as it was.
    std::vector<std::size_t> expected = Bytes(test::EndStampOffset(2, 2), 4);
    expected.push_back(test::StateOffset(2, 2));
    expected.push_back(test::RateNumberOffset(2, 2));
    EXPECT_EQ(Changes(), expected);
    EXPECT_EQ(Program.Database.endStamp(2, 2), Stamp("5.3.1996 9:05"));
    EXPECT_EQ(Program.Database.state(2, 2), EntryState::Ended);
    EXPECT_EQ(Program.Database.rateNumber(2, 2), 3);
}

TEST_F(StampingTest, EndTimeIsTheMomentTheProjectWasChosen) {
    Use(RecordBuilder().Projects(1).Rates({80, 95}).Begun(1, "5.3.1996 8:00"));
    Machine.TypeKeys("\r");
    // Ten minutes pass between the choice of the project and that of the rate. The stamp must
    // still say 9:05, so the time has to be taken before the rate is asked for.
    Machine.Idle(10 * 60 * 1000);
    Machine.TypeKeys("\r");
    ProjectEnd();
    EXPECT_EQ(Program.Database.endStamp(1, 1), Stamp("5.3.1996 9:05"));
    EXPECT_TEXT_AT(20, 9, " Projektende:  5.3.1996  9:05  gesetzt ! ");
    // Makes sure that the clock really moved on; otherwise the unchanged stamp would prove
    // nothing.
    EXPECT_GE(Machine.Now().Minute, 15);
}

}  // namespace
}  // namespace gandelor
