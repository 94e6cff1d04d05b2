#include <gtest/gtest.h>

#include <string>

#include "database/TimeDatabase.h"

namespace gandelor {
namespace {

constexpr int P = 2;

struct Shape {
    const char* Name;
    // Project P's slots from 1, a letter each: e ended, m billed, o begun, - free, 7 the state
    // byte 7; the slots after them are free.
    std::string Slots;
    int Entries;
    int Closed;
    int Open;
    int FirstBegun;
    int LastMark;
    int EndedByDay3;  // lastEndedBy the end of day 3; slot i ends on day i
};

PackedStamp Day(int day, int hour, int minute, int second = 0) {
    return PackStamp(
        {.Year = 1996, .Month = 3, .Day = day, .Hour = hour, .Minute = minute, .Second = second});
}

EntryState StateOf(char letter) {
    switch (letter) {
        case 'e':
            return EntryState::Ended;
        case 'm':
            return EntryState::Billed;
        case 'o':
            return EntryState::Begun;
        case '-':
            return EntryState::Free;
        default:
            return static_cast<EntryState>(letter - '0');
    }
}

// The shape in project P, between neighbours whose every slot is billed, so that a fact read
// from the wrong row shows.
TimeDatabase RecordOf(const std::string& slots) {
    TimeDatabase record;
    for (int i = 1; i <= SlotsUsed; ++i) {
        record.setState(P - 1, i, EntryState::Billed);
        record.setState(P + 1, i, EntryState::Billed);
        record.setBeginStamp(P, i, Day(i, 8, 0));
        record.setEndStamp(P, i, Day(i, 9, 0));
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        record.setState(P, static_cast<int>(i) + 1, StateOf(slots[i]));
    return record;
}

TEST(EntryFacts, AnswerForEveryShapeOfARow) {
    const std::string full(SlotsUsed, 'e');
    const std::vector<Shape> shapes = {
        {"empty", "", 0, 0, 0, 0, 0, 0},
        {"all 25 full", full, 25, 25, 0, 0, 0, 3},
        {"all 25 full, billed to the last", std::string(SlotsUsed, 'm'), 25, 25, 0, 0, 25, 3},
        {"open entry last", "eeo", 3, 2, 3, 3, 0, 2},
        {"open entry in slot 25", full.substr(1) + "o", 25, 24, 25, 25, 0, 3},
        {"billed in the middle", "emee", 4, 4, 0, 0, 2, 3},
        {"unknown state byte", "e7m", 3, 3, 0, 0, 3, 1},
        {"begun in the middle", "eoe", 3, 1, 2, 2, 0, 1},
        {"entries behind a free slot", "e-mo", 1, 1, 0, 4, 0, 1},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.Name);
        const TimeDatabase record = RecordOf(shape.Slots);
        EXPECT_EQ(record.entryCount(P), shape.Entries);
        EXPECT_EQ(record.closedEntryCount(P), shape.Closed);
        EXPECT_EQ(record.openEntry(P), shape.Open);
        EXPECT_EQ(record.firstBegunSlot(P), shape.FirstBegun);
        EXPECT_EQ(record.lastBillingMark(P), shape.LastMark);
        EXPECT_EQ(record.lastEndedBy(P, Day(3, 23, 59, 58)), shape.EndedByDay3);
    }
}

// The moment itself still counts: a mark up to a day takes the entry that ends at its last
// stamp.
TEST(EntryFacts, AnEndAtTheMomentIsNotAfterIt) {
    const TimeDatabase record = RecordOf("eee");
    EXPECT_EQ(record.lastEndedBy(P, Day(2, 9, 0)), 2);
    EXPECT_EQ(record.lastEndedBy(P, Day(2, 8, 59, 58)), 1);
    EXPECT_EQ(record.lastEndedBy(P, Day(1, 8, 59, 58)), 0);
}

}  // namespace
}  // namespace gandelor
