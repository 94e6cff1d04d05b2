#include "report/ReportArithmetic.h"

#include <gtest/gtest.h>

#include "ReportFixture.h"

namespace gandelor {
namespace {

using test::Stamp;

struct DurationCase {
    const char* what;
    PackedStamp begin;
    PackedStamp end;
    HoursMinutes expected;
};

TEST(EntryDuration, ElapsedTimeToTheMinute) {
    const DurationCase cases[] = {
        {"minute borrow", Stamp("5.3.1996 9:50"), Stamp("5.3.1996 10:10"), {0, 20}},
        {"over midnight", Stamp("14.3.1996 22:30"), Stamp("15.3.1996 1:15"), {2, 45}},
        {"over a month end", Stamp("31.3.1996 23:00"), Stamp("1.4.1996 1:00"), {2, 0}},
        {"two days", Stamp("10.3.1996 8:00"), Stamp("12.3.1996 9:00"), {49, 0}},
        {"seconds dropped", Stamp("5.3.1996 8:00:58"), Stamp("5.3.1996 8:01:00"), {0, 1}},
        {"seconds dropped at the end",
         Stamp("5.3.1996 8:00:00"),
         Stamp("5.3.1996 8:00:58"),
         {0, 0}},
        {"same moment", Stamp("5.3.1996 8:00"), Stamp("5.3.1996 8:00"), {0, 0}},
        {"days over a month end", Stamp("30.3.1996 22:00"), Stamp("2.4.1996 7:30"), {57, 30}},
        {"same day of the next month", Stamp("5.3.1996 8:00"), Stamp("5.4.1996 8:00"), {744, 0}},
        {"into a leap day", Stamp("28.2.1996 12:00"), Stamp("1.3.1996 12:00"), {48, 0}},
        {"into the new year", Stamp("31.12.1996 23:00"), Stamp("1.1.1997 1:30"), {2, 30}},
        {"days over the year end", Stamp("30.12.1996 8:00"), Stamp("2.1.1997 8:15"), {72, 15}},
        {"hundreds of hours", Stamp("1.1.1996 0:00"), Stamp("30.1.1996 4:00"), {700, 0}},
        {"clock set back an hour", Stamp("5.3.1996 10:00"), Stamp("5.3.1996 9:00"), {0, 0}},
        {"clock set back a day", Stamp("6.3.1996 8:00"), Stamp("5.3.1996 9:00"), {0, 0}},
        {"clock set back a year", Stamp("2.1.1997 8:00"), Stamp("30.12.1996 9:00"), {0, 0}},
    };
    for (const auto& c : cases) {
        const HoursMinutes d = EntryDuration(c.begin, c.end);
        EXPECT_EQ(d, c.expected) << c.what;
    }
}

TEST(EntryDuration, DamagedStampsStillGiveAFigure) {
    // Day 0 of month 0 is the empty stamp; it lies before every real stamp.
    EXPECT_EQ(EntryDuration(0, Stamp("1.1.1980 0:00")), (HoursMinutes{768, 0}));
    EXPECT_EQ(EntryDuration(Stamp("1.1.1980 0:00"), 0), (HoursMinutes{}));
    EXPECT_EQ(EntryDuration(0xFFFF'FFFF, 0xFFFF'FFFF), (HoursMinutes{}));
}

struct WageCase {
    HoursMinutes duration;
    int rate;
    Pfennig expected;
};

TEST(EntryWage, RoundedToTheNearestPfennig) {
    const WageCase cases[] = {
        {{2, 20}, 45, 105'00},
        {{0, 1}, 50, 83},
        {{0, 2}, 50, 1'67},
        {{8, 25}, 50, 420'83},
        {{700, 0}, 100, 70000'00},
        {{0, 1}, 1, 2},
        {{0, 1}, 2, 3},
        {{3, 0}, 0, 0},
        {{0, 59}, 65535, 64442'75},
        {{1'000'000, 59}, 65535, 6'553'506'444'275},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntryWage(c.duration, c.rate), c.expected)
            << c.duration.Hours << ":" << c.duration.Minutes << " at " << c.rate;
    }
}

TEST(RunningTotals, MinutesCarryIntoHours) {
    RunningTotals totals;
    totals.Add({0, 40}, 33'33);
    totals.Add({0, 20}, 16'67);
    EXPECT_EQ(totals.TimeSum, (HoursMinutes{1, 0}));
    EXPECT_EQ(totals.Balance, 50'00);
    totals.Add({2, 59}, 1);
    totals.Add({0, 59}, 1);
    EXPECT_EQ(totals.TimeSum, (HoursMinutes{4, 58}));
    EXPECT_EQ(totals.Balance, 50'02);
    totals.Reset();
    EXPECT_EQ(totals.TimeSum, (HoursMinutes{}));
    EXPECT_EQ(totals.Balance, 0);
}

}  // namespace
}  // namespace gandelor
