#include <string>
#include <vector>

#include "RecordBytes.h"
#include "VirtualMachine.h"
#include "recording/ProjectBegin.h"
#include "recording/ProjectEnd.h"

namespace gandelor {
namespace {

using testing::ChangedOffsets;
using testing::RecordBytes;

// The virtual clock's start, 5.3.1996 9:05:00.
const PackedStamp StartOfTest =
    PackStamp({.Year = 1996, .Month = 3, .Day = 5, .Hour = 9, .Minute = 5});
const PackedStamp EarlierThatDay = PackStamp({.Year = 1996, .Month = 3, .Day = 5, .Hour = 8});

constexpr std::size_t BeginStampOffset(int p, int i) {
    return (p - 1) * 2880 + (i - 1) * 4;
}
constexpr std::size_t EndStampOffset(int p, int i) {
    return BeginStampOffset(p, i) + 1440;
}
constexpr std::size_t StateOffset(int p, int i) {
    return 46'736 + (p - 1) * 720 + (i - 1);
}
constexpr std::size_t RateNumberOffset(int p, int i) {
    return StateOffset(p, i) + 360;
}

std::vector<std::size_t> StampBytes(std::size_t offset) {
    return {offset, offset + 1, offset + 2, offset + 3};
}

class StampingTest : public testing::VirtualMachineTest {
  protected:
    void NameProjects(int count) {
        for (int p = 1; p <= count; ++p)
            Program.Database.setName(p, "Projekt " + std::to_string(p));
    }
    void SetRates(int count) {
        for (int k = 1; k <= count; ++k)
            Program.Database.setRate(k, static_cast<std::uint16_t>(10 * k));
    }
    void Begin(int p, int i) {
        Program.Database.setBeginStamp(p, i, EarlierThatDay);
        Program.Database.setState(p, i, EntryState::Begun);
    }
    void EndEntries(int p, int count, EntryState state = EntryState::Ended) {
        for (int i = 1; i <= count; ++i) {
            Begin(p, i);
            Program.Database.setEndStamp(p, i, EarlierThatDay + 1);
            Program.Database.setRateNumber(p, i, 1);
            Program.Database.setState(p, i, state);
        }
    }
    void ExpectMessage(int column, int row, const std::string& text, ColourSet background,
                       ColourSet foreground) {
        EXPECT_TEXT_AT(column, row, text);
        EXPECT_EQ(CellAt(column, row).Background, static_cast<int>(background));
        EXPECT_EQ(CellAt(column, row).Foreground, static_cast<int>(foreground));
    }
    int FrameColour() const { return CellAt(1, 1).Foreground; }
};

TEST_F(StampingTest, BeginConfirmsTheMomentWithoutSecondsOrLeadingZeros) {
    NameProjects(2);
    Machine.TypeKeys("\r");
    ProjectBegin();
    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::Cyan));
    ExpectMessage(26, 1, " Zeiterfassung: Projektbeginn ", ColourSet::White, ColourSet::Black);
    ExpectMessage(17, 10, " Projektbeginn:  5.3.1996  9:05  gesetzt ! ", ColourSet::Green,
                  ColourSet::White);
    EXPECT_TRUE(Machine.Tones().empty());
    EXPECT_EQ(Machine.ElapsedMs(), 2000);
    EXPECT_EQ(Program.Database.state(1, 1), EntryState::Begun);
    EXPECT_EQ(Program.MenuRow, 72);
}

TEST_F(StampingTest, BeginWritesOnlyTheStampAndStateOfTheFirstFreeSlot) {
    NameProjects(3);
    EndEntries(2, 2);
    Program.Database.setEndStamp(2, 3, 0x12345678);  // left over from a taken-back end
    Program.Database.setRateNumber(2, 3, 7);
    const TimeDatabase before = Program.Database;
    Machine.TypeExtendedKey(80);
    Machine.TypeKeys("\r");
    ProjectBegin();

    std::vector<std::size_t> expected = StampBytes(BeginStampOffset(2, 3));
    expected.push_back(StateOffset(2, 3));
    EXPECT_EQ(ChangedOffsets(before, Program.Database), expected);
    const auto bytes = RecordBytes(Program.Database);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + BeginStampOffset(2, 3),
                                        bytes.begin() + BeginStampOffset(2, 3) + 4),
              (std::vector<std::uint8_t>{0xA0, 0x48, 0x65, 0x20}));
    EXPECT_EQ(bytes[StateOffset(2, 3)], 1);
    EXPECT_EQ(Program.Database.beginStamp(2, 3), StartOfTest);
}

struct BeginRefusal {
    const char* Name;
    void (*Prepare)(TimeDatabase&);
    const char* Message;
    int Column;
};

class BeginRefusalTest : public StampingTest, public ::testing::WithParamInterface<BeginRefusal> {};

TEST_P(BeginRefusalTest, WritesNothing) {
    NameProjects(4);
    GetParam().Prepare(Program.Database);
    const TimeDatabase before = Program.Database;
    Machine.TypeKeys("\r");
    ProjectBegin();
    ExpectMessage(GetParam().Column, 12, GetParam().Message, ColourSet::Blue, ColourSet::Yellow);
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 1500);
    EXPECT_TRUE(ChangedOffsets(before, Program.Database).empty());
    EXPECT_EQ(Program.MenuRow, 72);
}

void Ended(TimeDatabase& record, int p, int i, EntryState state) {
    record.setBeginStamp(p, i, EarlierThatDay);
    record.setEndStamp(p, i, EarlierThatDay + 1);
    record.setRateNumber(p, i, 1);
    record.setState(p, i, state);
}

INSTANTIATE_TEST_SUITE_P(
    Begin, BeginRefusalTest,
    ::testing::Values(BeginRefusal{"OpenEntry",
                                   [](TimeDatabase& record) {
                                       Ended(record, 1, 1, EntryState::Ended);
                                       record.setBeginStamp(1, 2, EarlierThatDay);
                                       record.setState(1, 2, EntryState::Begun);
                                   },
                                   " Projektende offen ! ", 30},
                      BeginRefusal{"TwentyFiveEnded",
                                   [](TimeDatabase& record) {
                                       for (int i = 1; i <= 25; ++i)
                                           Ended(record, 1, i, EntryState::Ended);
                                   },
                                   " Projektbereich voll ! ", 29},
                      BeginRefusal{"TwentyFourEndedAndOneBilled",
                                   [](TimeDatabase& record) {
                                       for (int i = 1; i <= 25; ++i)
                                           Ended(record, 1, i,
                                                 i == 13 ? EntryState::Billed : EntryState::Ended);
                                   },
                                   " Projektbereich voll ! ", 29}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StampingTest, CancelledChoiceWritesNothingAndHighlightsTheOwnLine) {
    NameProjects(2);
    Begin(2, 1);
    SetRates(1);
    const TimeDatabase before = Program.Database;
    Machine.TypeKeys("\x1b");
    ProjectBegin();
    EXPECT_EQ(Program.MenuRow, 72);
    Program.AbortFlag = 0;
    Machine.TypeKeys("\x1b");
    ProjectEnd();
    EXPECT_EQ(Program.MenuRow, 80);
    EXPECT_TRUE(ChangedOffsets(before, Program.Database).empty());
    EXPECT_TRUE(Machine.Tones().empty());
}

TEST_F(StampingTest, EndWithoutOpenEntryShowsItsOwnScreen) {
    NameProjects(1);
    EndEntries(1, 1);
    SetRates(2);
    const TimeDatabase before = Program.Database;
    Machine.TypeKeys("\r");
    ProjectEnd();
    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::LightBlue));
    EXPECT_EQ(RowText(1).find("Zeiterfassung"), std::string::npos) << "a window without title";
    ExpectMessage(8, 12, " K e i n    P r o j e k t b e g i n n    e i n g e t r a g e n  ! ",
                  ColourSet::LightRed, ColourSet::White);
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 1500);
    EXPECT_TRUE(ChangedOffsets(before, Program.Database).empty());
    EXPECT_EQ(Program.MenuRow, 80);
}

TEST_F(StampingTest, EndWithoutRatesLeavesTheEntryBegun) {
    NameProjects(1);
    Begin(1, 1);
    const TimeDatabase before = Program.Database;
    Machine.TypeKeys("\r");
    ProjectEnd();
    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::LightMagenta));
    ExpectMessage(5, 12, " K e i n    V e r r e c h n u n g s s a t z    e i n g e t r a g e n ! ",
                  ColourSet::LightRed, ColourSet::White);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 2000);
    EXPECT_TRUE(ChangedOffsets(before, Program.Database).empty());
    EXPECT_EQ(Program.Database.state(1, 1), EntryState::Begun);
    EXPECT_EQ(Program.MenuRow, 80);
}

TEST_F(StampingTest, EndWithThreeRatesPromptsInRow8AndConfirmsInRow10) {
    NameProjects(2);
    EndEntries(2, 1);
    Begin(2, 2);
    SetRates(3);
    const TimeDatabase before = Program.Database;
    Machine.TypeExtendedKey(80);
    Machine.TypeKeys("\r");
    Machine.TypeExtendedKey(80);
    Machine.TypeExtendedKey(80);
    Machine.TypeKeys("\r");
    ProjectEnd();

    EXPECT_EQ(FrameColour(), static_cast<int>(ColourSet::LightMagenta));
    ExpectMessage(27, 1, " Zeiterfassung: Projektende ", ColourSet::White, ColourSet::Black);
    ExpectMessage(16, 8, "Nummer des Verrechnungssatzes. [Maus oder Cursor.]", ColourSet::Black,
                  ColourSet::LightCyan);
    ExpectMessage(20, 10, " Projektende:  5.3.1996  9:05  gesetzt ! ", ColourSet::Red,
                  ColourSet::White);
    EXPECT_TRUE(Machine.Tones().empty());

    std::vector<std::size_t> expected = StampBytes(EndStampOffset(2, 2));
    expected.push_back(StateOffset(2, 2));
    expected.push_back(RateNumberOffset(2, 2));
    EXPECT_EQ(ChangedOffsets(before, Program.Database), expected);
    EXPECT_EQ(Program.Database.endStamp(2, 2), StartOfTest);
    EXPECT_EQ(Program.Database.state(2, 2), EntryState::Ended);
    EXPECT_EQ(Program.Database.rateNumber(2, 2), 3);
    EXPECT_EQ(Program.MenuRow, 80);
}

TEST_F(StampingTest, EndTimeIsTheMomentTheProjectWasChosen) {
    NameProjects(1);
    Begin(1, 1);
    SetRates(2);
    Machine.TypeKeys("\r");
    Machine.Idle(10 * 60 * 1000);
    Machine.TypeKeys("\r");
    ProjectEnd();
    EXPECT_EQ(Program.Database.endStamp(1, 1), StartOfTest);
    EXPECT_TEXT_AT(20, 9, " Projektende:  5.3.1996  9:05  gesetzt ! ");
    EXPECT_GE(Machine.Now().Minute, 15);
}

}  // namespace
}  // namespace gandelor
