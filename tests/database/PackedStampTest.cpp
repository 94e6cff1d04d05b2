/*
 * Pins the bit layout of a packed date and time, and that comparing packed values as unsigned
 * numbers compares their times.
 */
#include <gtest/gtest.h>

#include "database/PackedStamp.h"

namespace gandelor {
namespace {

bool operator==(const StampParts& a, const StampParts& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour &&
           a.Minute == b.Minute && a.Second == b.Second;
}

TEST(PackedStamp, PacksDateIntoTheHighWordAndHalvedSecondsIntoTheLowWord) {
    // High word: (1996 - 1980) * 512 + 6 * 32 + 12 = 0x20CC. Low word: 14 * 2048 + 30 * 32 =
    // 0x73C0.
    EXPECT_EQ(PackStamp({1996, 6, 12, 14, 30, 0}), 0x20CC73C0u);
    EXPECT_TRUE(UnpackStamp(PackStamp({2107, 12, 31, 23, 59, 59})) ==
                (StampParts{2107, 12, 31, 23, 59, 58}));
    EXPECT_TRUE(UnpackStamp(0) == (StampParts{1980, 0, 0, 0, 0, 0}));
}

TEST(PackedStamp, OrderOfValuesIsOrderOfTimeUpTo2107) {
    const PackedStamp lastOf2043 = PackStamp({2043, 12, 31, 23, 59, 58});
    const PackedStamp firstOf2044 = PackStamp({2044, 1, 1, 0, 0, 0});
    // From 2044 the year offset of 64 sets the top bit, so a signed comparison would put 2044
    // before 2043.
    EXPECT_GT(static_cast<std::int32_t>(lastOf2043), 0);
    EXPECT_LT(lastOf2043, firstOf2044);
    EXPECT_LT(firstOf2044, PackStamp({2107, 1, 1, 0, 0, 0}));
    EXPECT_LT(PackStamp({1996, 6, 12, 14, 30, 0}), PackStamp({1996, 6, 12, 14, 30, 2}));
}

}  // namespace
}  // namespace gandelor
