/*
 * Turns pairs of packed stamps into elapsed time, billed time and money. TimeEntry reads both
 * stamps through a ClockReader and yields the real duration, BilledDuration rounds that to the
 * rule's step, and EntryWage prices the result. RunningTotals then sums the billed figures of a
 * block until its caller resets it. The functions without a reader parameter build a fresh one for
 * each call.
 */
#include "report/ReportArithmetic.h"

#include "report/ClockReadings.h"

namespace gandelor {
namespace {

// Reading minus moment is the zone's offset: a clock showing 14:00 at 13:00 UTC gives 60.
int OffsetMinutes(UnixSeconds reading, UnixSeconds moment) {
    return static_cast<int>((reading - moment) / 60);
}

}  // namespace

EntryTimes TimeEntry(PackedStamp begin, PackedStamp end, ClockReader& reader) {
    const UnixSeconds from = ClockSeconds(UnpackStamp(begin));
    const UnixSeconds to = ClockSeconds(UnpackStamp(end));
    const EntryMoments moments = reader.MomentsOf(from, to);
    const UnixSeconds started = moments.Begin.First;
    // With the clock set back from 3:00 to 2:00, a begin at 2:50 and an end at 2:10 take the end's
    // second occurrence, 20 minutes later.
    const UnixSeconds ended = moments.End.First >= started ? moments.End.First : moments.End.Second;
    const std::int64_t minutes = (ended - started) / 60;
    const HoursMinutes duration = minutes > 0
                                      ? HoursMinutes{.Hours = static_cast<int>(minutes / 60),
                                                     .Minutes = static_cast<int>(minutes % 60)}
                                      : HoursMinutes{};
    return {.Duration = duration,
            .BeginOffset = OffsetMinutes(from, started),
            .EndOffset = OffsetMinutes(to, ended)};
}

EntryTimes TimeEntry(PackedStamp begin, PackedStamp end) {
    ClockReader reader;
    return TimeEntry(begin, end, reader);
}

HoursMinutes EntryDuration(PackedStamp begin, PackedStamp end) {
    return TimeEntry(begin, end).Duration;
}

int StampOffset(PackedStamp stamp) {
    const UnixSeconds reading = ClockSeconds(UnpackStamp(stamp));
    return OffsetMinutes(reading, ClockReader().MomentsOf(reading).First);
}

HoursMinutes BilledDuration(HoursMinutes real, const RoundingRule& rule) {
    const int step = rule.StepMinutes;
    // Also keeps a step of 0 away from the modulo below.
    if (step <= 1) return real;
    const int minutes = real.Hours * 60 + real.Minutes;
    const int remainder = minutes % step;
    // At 15-minute steps, 67 minutes leave 7: Up bills 75, HalfUp 60, since 14 < 15. From 68
    // minutes on, HalfUp bills 75 too.
    const bool up = remainder > 0 && (rule.Mode == RoundingMode::Up ||
                                      (rule.Mode == RoundingMode::HalfUp && 2 * remainder >= step));
    const int billed = minutes - remainder + (up ? step : 0);
    return {.Hours = billed / 60, .Minutes = billed % 60};
}

// 20 minutes at 50 DM give (5000 + 1) / 3 = 1667 Pfennig.
Pfennig EntryWage(HoursMinutes duration, int rate) {
    // m minutes earn 100 * m * r / 60 = 5 * m * r / 3 Pfennig; a third never rounds to a tie.
    const Pfennig minutePart = (Pfennig{5} * duration.Minutes * rate + 1) / 3;
    return Pfennig{100} * duration.Hours * rate + minutePart;
}

void RunningTotals::Add(HoursMinutes duration, Pfennig wage) {
    TimeSum.Hours += duration.Hours;
    TimeSum.Minutes += duration.Minutes;
    // One carry is enough, as both minute parts are below 60: 59 + 59 = 118 becomes one hour and
    // 58.
    if (TimeSum.Minutes >= 60) {
        TimeSum.Minutes -= 60;
        ++TimeSum.Hours;
    }
    Balance += wage;
}

}  // namespace gandelor
