/*
 * Checks the arithmetic behind a report: the time between two stamps, its rounding to billed
 * steps, the wage, and the running sums. Tables of worked cases cover the edges, with the time
 * zone fixed for each group that depends on it. Clock changes are checked a second time by a
 * randomized comparison with a slow search that asks the C library for the local offset minute by
 * minute. The helpers between the tests form that search. They work on clock readings counted in
 * seconds as if they were UTC, so a reading minus the moment it names is the offset.
 */
#include "report/ReportArithmetic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "ScopedTimeZone.h"
#include "report/ClockReadings.h"

namespace gandelor {
namespace {

using test::ScopedTimeZone;
using test::Stamp;

// The text in what is printed when the case fails, as the packed stamps would not be readable
// there.
struct DurationCase {
    const char* what;
    PackedStamp begin;
    PackedStamp end;
    HoursMinutes expected;
};

TEST(EntryDuration, ElapsedTimeToTheMinute) {
    // Under UTC the difference of two readings is the elapsed time. In Berlin the clocks went
    // forward on 31.3.1996, and the case from 30.3. 22:00 to 2.4. 7:30 would give 56:30 instead of
    // 57:30.
    const ScopedTimeZone utc("UTC");
    // Seconds are cut from both stamps before subtracting: 8:00:58 to 8:01:00 counts as one minute
    // though two seconds passed, and 8:00:00 to 8:00:58 counts as none. An end before the begin
    // gives zero, never a negative duration.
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

// Impossible dates must yield a number rather than fail. Day 0 of month 0 in 1980 is reckoned back
// as 30.11.1979, which is 32 days or 768 hours before 1.1.1980.
TEST(EntryDuration, DamagedStampsStillGiveAFigure) {
    const ScopedTimeZone utc("UTC");
    // Day 0 of month 0 is the empty stamp; it lies before every real stamp.
    EXPECT_EQ(EntryDuration(0, Stamp("1.1.1980 0:00")), (HoursMinutes{768, 0}));
    EXPECT_EQ(EntryDuration(Stamp("1.1.1980 0:00"), 0), (HoursMinutes{}));
    // The same value at both ends leaves no time between them, whatever its fields hold.
    EXPECT_EQ(EntryDuration(0xFFFF'FFFF, 0xFFFF'FFFF), (HoursMinutes{}));
}

// The stamps are kept as text so that a failing case can name its readings. The two offsets in
// expected are minutes east of UTC, negative for New York.
struct ZoneCase {
    const char* zone;
    const char* begin;
    const char* end;
    EntryTimes expected;
};

// Berlin sets its clocks forward on 29.3.2026 at 2:00 to 3:00 and back on 25.10.2026 at 3:00 to
// 2:00; New York back on 1.11.2026 at 2:00 to 1:00.
TEST(TimeEntry, RealTimeOverClockChanges) {
    const char* const Berlin = "Europe/Berlin";
    const char* const NewYork = "America/New_York";
    // Each positive duration is the difference of the readings minus the change of offset. From
    // 23:30 to 3:30 the clock counts 240 minutes, and 240 - (60 - 120) = 300, five hours. A
    // skipped reading has an offset between the two of its zone: 2:30 on 29.3.2026 stands for 1:00
    // UTC, hence 90. From 2:15 to 2:45 that night, 30 - (105 - 75) = 0, as both name the same
    // moment.
    const ZoneCase cases[] = {
        // Nights over the changes, a day, months over both, days without one.
        {Berlin, "24.10.2026 23:30", "25.10.2026 3:30", {{5, 0}, 120, 60}},
        {"UTC", "24.10.2026 23:30", "25.10.2026 3:30", {{4, 0}, 0, 0}},
        {Berlin, "28.3.2026 23:30", "29.3.2026 3:30", {{3, 0}, 60, 120}},
        {"UTC", "28.3.2026 23:30", "29.3.2026 3:30", {{4, 0}, 0, 0}},
        {Berlin, "24.10.2026 9:00", "25.10.2026 9:00", {{25, 0}, 120, 60}},
        {Berlin, "1.3.2026 8:00", "1.11.2026 8:00", {{5880, 0}, 60, 60}},
        {Berlin, "5.1.2026 8:00", "5.1.2026 9:15", {{1, 15}, 60, 60}},
        {Berlin, "5.7.2026 8:00", "5.7.2026 9:15", {{1, 15}, 120, 120}},
        {NewYork, "31.10.2026 23:00", "1.11.2026 3:00", {{5, 0}, -240, -300}},
        // The repeated hour: its first occurrence, the end's second where the first would lie
        // before the begin; an end before even that is a clock set back.
        {Berlin, "25.10.2026 2:10", "25.10.2026 2:50", {{0, 40}, 120, 120}},
        {Berlin, "25.10.2026 2:30", "25.10.2026 3:30", {{2, 0}, 120, 60}},
        {Berlin, "25.10.2026 1:30", "25.10.2026 2:30", {{1, 0}, 120, 120}},
        {Berlin, "25.10.2026 2:50", "25.10.2026 2:10", {{0, 20}, 120, 60}},
        {"UTC", "25.10.2026 2:50", "25.10.2026 2:10", {{0, 0}, 0, 0}},
        {Berlin, "25.10.2026 3:30", "25.10.2026 2:10", {{0, 0}, 60, 60}},
        {NewYork, "1.11.2026 1:50", "1.11.2026 1:10", {{0, 20}, -240, -300}},
        // The skipped hour: a reading the clock never showed is the moment it was set forward.
        {Berlin, "29.3.2026 1:30", "29.3.2026 2:30", {{0, 30}, 60, 90}},
        {Berlin, "29.3.2026 2:30", "29.3.2026 3:30", {{0, 30}, 90, 120}},
        {Berlin, "29.3.2026 2:15", "29.3.2026 2:45", {{0, 0}, 75, 105}},
        {Berlin, "29.3.2026 1:30", "29.3.2026 3:30", {{1, 0}, 60, 120}},
    };
    for (const auto& c : cases) {
        // The zone has to be in force before TimeEntry runs, and it lasts for one pass of the
        // loop, so cases of different zones can follow each other.
        const ScopedTimeZone zone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + ": " + c.begin + " to " + c.end);
        const EntryTimes times = TimeEntry(Stamp(c.begin), Stamp(c.end));
        EXPECT_EQ(times.Duration, c.expected.Duration);
        EXPECT_EQ(times.BeginOffset, c.expected.BeginOffset);
        EXPECT_EQ(times.EndOffset, c.expected.EndOffset);
        EXPECT_EQ(EntryDuration(Stamp(c.begin), Stamp(c.end)), c.expected.Duration);
    }
}

TEST(StampOffset, ABegunEntrysBeginIsItsFirstOccurrence) {
    // With a single stamp there is no end to compare, so a repeated 2:30 is taken as summer time,
    // 120. At 3:00 the clock has already been set back, which makes that reading unique, 60.
    const ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(StampOffset(Stamp("25.10.2026 2:30")), 120);
    EXPECT_EQ(StampOffset(Stamp("25.10.2026 3:00")), 60);
    EXPECT_EQ(StampOffset(Stamp("29.3.2026 2:30")), 90);
    EXPECT_EQ(StampOffset(Stamp("5.7.2026 8:00")), 120);
}

// Offset from UTC in seconds, positive to the east, in the zone the calling test has set. It comes
// straight from the C library, which keeps the search independent of the functions it checks.
UnixSeconds OffsetAt(UnixSeconds moment) {
    const auto time = static_cast<std::time_t>(moment);
    std::tm local{};
    localtime_r(&time, &local);
    return local.tm_gmtoff;
}

// The moments a reading names, found minute by minute among all that lie within a day's offset
// of it; none for a skipped reading, whose moment is then the first one shown later.
ClockMoments SearchedMoments(UnixSeconds reading) {
    std::vector<UnixSeconds> found;
    UnixSeconds later = 0;
    // A moment is its reading minus the offset, so this window covers offsets from -13 to +15
    // hours. With an offset of +14 hours the moment lies 14 hours before the reading. Steps of a
    // minute are enough because the readings passed in are whole minutes.
    for (UnixSeconds moment = reading - 15 * 3600; moment <= reading + 13 * 3600; moment += 60) {
        const UnixSeconds shown = moment + OffsetAt(moment);
        if (shown == reading) found.push_back(moment);
        // Zero means that no later moment was found yet. It cannot be mistaken for a real one,
        // since the readings searched lie in 1980 or after, far from the moment 0 in 1970.
        if (shown > reading && later == 0) later = moment;
    }
    if (found.empty()) return {later, later};
    // For a reading shown once both are the same. In Berlin 2:30 on 25.10.2026 is found at 0:30
    // and at 1:30 UTC, so the first occurrence is in front.
    return {found.front(), found.back()};
}

// The clock readings just before the zone's changes of offset in a year, found hour by hour.
std::vector<UnixSeconds> ChangesIn(int year) {
    using namespace std::chrono;
    std::vector<UnixSeconds> changes;
    const UnixSeconds from =
        sys_seconds{sys_days{std::chrono::year{year} / January / 1}}.time_since_epoch().count();
    // 366 days reach the end of a leap year; in other years the search runs a day into the next.
    // The reading stored is that of the last full hour before the change: for Berlin on 29.3.2026
    // that is 0:00 UTC, shown as 1:00.
    for (UnixSeconds moment = from; moment < from + 366 * 86400; moment += 3600)
        if (OffsetAt(moment) != OffsetAt(moment + 3600))
            changes.push_back(moment + OffsetAt(moment));
    return changes;
}

StampParts PartsOf(UnixSeconds reading) {
    using namespace std::chrono;
    const sys_seconds moment{seconds{reading}};
    // Rounding down to the day leaves a time from 0:00 up to, but not including, 24:00. The zone
    // plays no part: the reading is split as if it were UTC, the reverse of ClockSeconds. Seconds
    // are left out of the result.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    return {.Year = static_cast<int>(date.year()),
            .Month = static_cast<int>(static_cast<unsigned>(date.month())),
            .Day = static_cast<int>(static_cast<unsigned>(date.day())),
            .Hour = static_cast<int>(time.hours().count()),
            .Minute = static_cast<int>(time.minutes().count())};
}

// Entries near the clock changes of zones north and south, with half-hour shifts and a day
// skipped, and anywhere in the stamps' years, checked against the search.
TEST(TimeEntry, AgreesWithAMinuteByMinuteSearch) {
    // A fixed seed lets a failure be repeated with the same library.
    std::mt19937 random(1980);
    // Both bounds can be drawn, and the type of the upper one decides the type of the result.
    const auto pick = [&random](auto low, auto high) {
        return std::uniform_int_distribution<decltype(high)>(low, high)(random);
    };
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Sydney",
                             "Australia/Lord_Howe", "America/Sao_Paulo", "Pacific/Apia", "UTC"}) {
        const ScopedTimeZone scoped(zone);
        // Declared inside the loop so that every zone gets a fresh reader, since a span that is
        // steady in one zone need not be in another.
        ClockReader walk;  // one reader for all, as a walk reuses the spans it found steady
        std::vector<UnixSeconds> changes;
        for (const int year : {1980, 1996, 2011, 2012, 2026, 2040, 2107})
            for (const UnixSeconds change : ChangesIn(year)) changes.push_back(change);
        for (int run = 0; run < 120; ++run) {
            // Starting from 1981 to 2106 leaves room for the shift of up to three days below
            // without leaving the years a stamp can hold.
            const UnixSeconds anywhere = ClockSeconds({.Year = pick(1981, 2106), .Month = 1}) +
                                         pick(UnixSeconds{0}, UnixSeconds{364 * 86400});
            // Every fourth run ignores the changes, and UTC, which has none, uses arbitrary dates
            // throughout. The empty check also keeps size() - 1 from wrapping around.
            const UnixSeconds near = changes.empty() || run % 4 == 0
                                         ? anywhere
                                         : changes[pick(std::size_t{0}, changes.size() - 1)];
            const UnixSeconds reach = run % 2 ? 3 * 3600 : 3 * 86400;  // a night, or days
            // Begin and end are drawn independently, so ends before their begin occur too. PartsOf
            // drops the seconds a freely drawn date may carry; the search therefore starts from
            // the parts and not from near.
            const StampParts begin = PartsOf(near + pick(-reach, reach) / 60 * 60);
            const StampParts end = PartsOf(near + pick(-reach, reach) / 60 * 60);
            const ClockMoments from = SearchedMoments(ClockSeconds(begin));
            const ClockMoments to = SearchedMoments(ClockSeconds(end));
            // The end is its first occurrence unless that lies before the begin, then its second.
            // In Berlin, 2:50 to 2:10 in the repeated hour thus gives 20 minutes. If the second
            // lies before the begin as well, the maximum below makes the duration zero.
            const UnixSeconds ended = to.First >= from.First ? to.First : to.Second;
            const auto minutes =
                static_cast<int>(std::max<UnixSeconds>(ended - from.First, 0) / 60);
            const std::string entry = std::string(zone) + " " +
                                      std::to_string(ClockSeconds(begin)) + " to " +
                                      std::to_string(ClockSeconds(end));
            // The same entry is timed without a reader and with the shared one, so spans
            // remembered from earlier runs must not change a result.
            for (const EntryTimes& times : {TimeEntry(PackStamp(begin), PackStamp(end)),
                                            TimeEntry(PackStamp(begin), PackStamp(end), walk)}) {
                ASSERT_EQ(times.Duration, (HoursMinutes{minutes / 60, minutes % 60})) << entry;
                // Reading minus moment also gives the in-between offset of a skipped reading. The
                // assertions end the test at the first mismatch instead of reporting hundreds of
                // runs.
                ASSERT_EQ(times.BeginOffset, (ClockSeconds(begin) - from.First) / 60) << entry;
                ASSERT_EQ(times.EndOffset, (ClockSeconds(end) - ended) / 60) << entry;
            }
        }
    }
}

struct WageCase {
    HoursMinutes duration;
    int rate;
    Pfennig expected;
};

TEST(EntryWage, RoundedToTheNearestPfennig) {
    // Wages are in Pfennig, the digit separator standing where the decimal point would: 105'00 is
    // 105.00. The wage is minutes x rate x 100 / 60, so one minute at 50 is 83.33 and gives 83,
    // two are 166.67 and give 167. The last case is far beyond 32 bits.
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

// The billed duration and the wage it earns, for every mode at the edges of a step.
TEST(BilledDuration, StepsAndModesGiveTheBilledTimeAndItsWage) {
    constexpr RoundingMode Up = RoundingMode::Up;
    constexpr RoundingMode Down = RoundingMode::Down;
    constexpr RoundingMode HalfUp = RoundingMode::HalfUp;
    // In column order: real time, step and mode, billed time, rate, wage in Pfennig. With a step
    // of 5, half is 2.5 minutes, so 2 go down and 3 go up. 23:58 becomes 24:00, as hours do not
    // wrap at a day.
    const struct {
        HoursMinutes real;
        RoundingRule rule;
        HoursMinutes billed;
        int rate;
        Pfennig wage;
    } cases[] = {
        {{1, 7}, {1, Up}, {1, 7}, 45, 5025},  // step 1 is the exact minute in every mode
        {{1, 7}, {1, Down}, {1, 7}, 45, 5025},
        {{1, 7}, {1, HalfUp}, {1, 7}, 45, 5025},
        {{0, 0}, {15, Up}, {0, 0}, 45, 0},  // no time bills no step
        {{0, 0}, {15, HalfUp}, {0, 0}, 45, 0},
        {{0, 1}, {15, Up}, {0, 15}, 45, 1125},
        {{0, 15}, {15, Up}, {0, 15}, 45, 1125},
        {{0, 16}, {15, Up}, {0, 30}, 45, 2250},
        {{0, 59}, {6, Up}, {1, 0}, 45, 4500},
        {{1, 59}, {60, Up}, {2, 0}, 45, 9000},
        {{23, 58}, {5, Up}, {24, 0}, 45, 108000},
        {{0, 7}, {10, Up}, {0, 10}, 50, 833},  // a third of a Pfennig dropped
        {{0, 14}, {15, Down}, {0, 0}, 45, 0},
        {{0, 29}, {15, Down}, {0, 15}, 45, 1125},
        {{2, 5}, {30, Down}, {2, 0}, 45, 9000},
        {{0, 7}, {15, HalfUp}, {0, 0}, 45, 0},
        {{0, 8}, {15, HalfUp}, {0, 15}, 45, 1125},
        {{0, 2}, {5, HalfUp}, {0, 0}, 45, 0},
        {{0, 3}, {5, HalfUp}, {0, 5}, 45, 375},
        {{0, 2}, {6, HalfUp}, {0, 0}, 45, 0},
        {{0, 3}, {6, HalfUp}, {0, 6}, 45, 450},  // exactly half a step rounds up
        {{0, 4}, {10, HalfUp}, {0, 0}, 45, 0},
        {{0, 5}, {10, HalfUp}, {0, 10}, 45, 750},
        {{1, 29}, {60, HalfUp}, {1, 0}, 45, 4500},
        {{1, 30}, {60, HalfUp}, {2, 0}, 45, 9000},
    };
    for (const auto& c : cases) {
        const HoursMinutes billed = BilledDuration(c.real, c.rule);
        EXPECT_EQ(billed, c.billed)
            << c.real.Hours << ":" << c.real.Minutes << " in steps of " << c.rule.StepMinutes
            << ", mode " << static_cast<int>(c.rule.Mode);
        // The wage is taken from the billed time: one real minute billed as 0:15 at 45 earns 1125,
        // not 75.
        EXPECT_EQ(EntryWage(billed, c.rate), c.wage)
            << c.real.Hours << ":" << c.real.Minutes << " in steps of " << c.rule.StepMinutes;
    }
}

TEST(RunningTotals, MinutesCarryIntoHours) {
    RunningTotals totals;
    totals.Add({0, 40}, 33'33);
    totals.Add({0, 20}, 16'67);
    EXPECT_EQ(totals.TimeSum, (HoursMinutes{1, 0}));
    EXPECT_EQ(totals.Balance, 50'00);
    // The minutes carry more than once: 1:00 + 2:59 + 0:59 is 4:58. Reset must clear both the time
    // and the money, or a new block would start with the old one's sum.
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
