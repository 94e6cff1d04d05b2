#include "report/ReportArithmetic.h"

#include <chrono>

namespace gandelor {
namespace {

// Minutes since the epoch. Months and days outside their ranges, as a damaged stamp may hold,
// count on into the neighbouring months instead of failing.
std::int64_t MinuteNumber(PackedStamp stamp) {
    using namespace std::chrono;
    const StampParts t = UnpackStamp(stamp);
    const year_month month = year{t.Year} / January + months{t.Month - 1};
    const sys_days day = sys_days{month / 1} + days{t.Day - 1};
    return (day.time_since_epoch() + hours{t.Hour} + minutes{t.Minute}) / minutes{1};
}

}  // namespace

HoursMinutes EntryDuration(PackedStamp begin, PackedStamp end) {
    const std::int64_t minutes = MinuteNumber(end) - MinuteNumber(begin);
    if (minutes <= 0) return {};
    return {.Hours = static_cast<int>(minutes / 60), .Minutes = static_cast<int>(minutes % 60)};
}

HoursMinutes BilledDuration(HoursMinutes real) {
    return real;
}

Pfennig EntryWage(HoursMinutes duration, int rate) {
    // m minutes earn 100 * m * r / 60 = 5 * m * r / 3 Pfennig; a third never rounds to a tie.
    const Pfennig minutePart = (Pfennig{5} * duration.Minutes * rate + 1) / 3;
    return Pfennig{100} * duration.Hours * rate + minutePart;
}

void RunningTotals::Add(HoursMinutes duration, Pfennig wage) {
    TimeSum.Hours += duration.Hours;
    TimeSum.Minutes += duration.Minutes;
    if (TimeSum.Minutes >= 60) {
        TimeSum.Minutes -= 60;
        ++TimeSum.Hours;
    }
    Balance += wage;
}

}  // namespace gandelor
