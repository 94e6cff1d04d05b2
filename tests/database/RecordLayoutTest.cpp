/*
 * Pins where the record's fields lie in its bytes and how the accessors treat bad content and
 * gaps. The layout test runs one setter on a fresh record and compares the whole byte image; the
 * other tests spoil bytes or leave gaps, then read back. RecordBytes gives a view of the record
 * itself, so bytes written through it show in the accessors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "database/TimeDatabase.h"

namespace gandelor {
namespace {

struct FieldCase {
    const char* Field;
    std::function<void(TimeDatabase&)> Set;
    std::size_t Offset;
    std::vector<std::uint8_t> Bytes;
};

// Each field written through its accessor lands at its place in the file and nowhere else.
TEST(RecordLayout, EveryFieldLiesAtItsFileOffset) {
    // Projects and slots count from 1. A project's stamps take 2880 bytes, 1440 of begins before
    // 1440 of ends, so end stamp 3/7 lies at 2 * 2880 + 1440 + 6 * 4 = 7224. States and rate
    // numbers pair up likewise in 720 bytes: rate number 2/3 lies at 46736 + 720 + 360 + 2 =
    // 47818.
    const std::vector<FieldCase> cases = {
        {"begin stamp 1/1",
         [](auto& r) { r.setBeginStamp(1, 1, 0x20CC73C0); },
         0,
         {0xC0, 0x73, 0xCC, 0x20}},
        {"begin stamp 16/25",
         [](auto& r) { r.setBeginStamp(16, 25, 0x01020304); },
         43'296,
         {4, 3, 2, 1}},
        {"end stamp 1/1",
         [](auto& r) { r.setEndStamp(1, 1, 0xFFFFFFFE); },
         1'440,
         {0xFE, 0xFF, 0xFF, 0xFF}},
        {"end stamp 3/7", [](auto& r) { r.setEndStamp(3, 7, 0x11); }, 7'224, {0x11}},
        {"name 1", [](auto& r) { r.setName(1, "Bau"); }, 46'080, {3, 'B', 'a', 'u'}},
        {"name 16", [](auto& r) { r.setName(16, "X"); }, 46'695, {1, 'X'}},
        {"state 1/1", [](auto& r) { r.setState(1, 1, EntryState::Begun); }, 46'736, {1}},
        {"state 16/25", [](auto& r) { r.setState(16, 25, EntryState::Billed); }, 57'560, {3}},
        {"rate number 1/1", [](auto& r) { r.setRateNumber(1, 1, 12); }, 47'096, {12}},
        {"rate number 2/3", [](auto& r) { r.setRateNumber(2, 3, 5); }, 47'818, {5}},
        {"rate 1", [](auto& r) { r.setRate(1, 0x0150); }, 58'256, {0x50, 0x01}},
        {"rate 16", [](auto& r) { r.setRate(16, 0xABCD); }, 58'286, {0xCD, 0xAB}},
        {"printer flag", [](auto& r) { r.PrinterFlag = 1; }, 58'288, {1}},
    };
    for (const FieldCase& field : cases) {
        SCOPED_TRACE(field.Field);
        TimeDatabase record;
        field.Set(record);
        // Comparing the whole record also catches a setter that spills into a neighbour; this
        // relies on a new record being all zeros.
        std::vector<std::uint8_t> expected(RecordSize, 0);
        std::copy(field.Bytes.begin(), field.Bytes.end(), expected.begin() + field.Offset);
        const auto bytes = RecordBytes(record);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    }
}

TEST(RecordLayout, ContentFromTheFileIsReadOnlyInsideTheRecord) {
    TimeDatabase record;
    auto bytes = RecordBytes(record);
    bytes[46'080] = 200;  // name 1 claims 200 characters
    bytes[46'736] = 9;    // a state no program writes
    bytes[47'096] = 77;   // a rate number beyond the list
    for (int k = 0; k < 16; ++k) record.setRate(k + 1, 10);
    // The claimed length is cut to a name's 40 characters, so the bytes of the next name stay out;
    // state and rate number come back as stored.
    EXPECT_EQ(record.name(1).size(), 40u);
    EXPECT_EQ(static_cast<int>(record.state(1, 1)), 9);
    EXPECT_EQ(record.rateNumber(1, 1), 77);
    EXPECT_EQ(record.rateListLength(), 12);  // places 13..16 never belong to the list
    EXPECT_THROW(record.state(17, 1), std::out_of_range);
    EXPECT_THROW(record.beginStamp(1, 26), std::out_of_range);
    EXPECT_THROW(record.rate(0), std::out_of_range);
}

TEST(RecordLayout, ListsEndAtTheFirstGap) {
    TimeDatabase record;
    record.setName(1, "A");
    record.setName(2, "B");
    record.setName(4, "D");
    record.setRate(1, 80);
    record.setRate(3, 95);
    EXPECT_EQ(record.projectListLength(), 2);
    EXPECT_EQ(record.rateListLength(), 1);
    // Filling place 3 also brings the name waiting at 4 into the list: its length goes from 2 to
    // 4.
    record.setName(3, std::string(50, 'C'));
    EXPECT_EQ(record.name(3), std::string(40, 'C'));
    EXPECT_EQ(record.projectListLength(), 4);
}

}  // namespace
}  // namespace gandelor
