#include "report/ClockReadings.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace gandelor {
namespace {

// Seconds east of UTC at a moment; a moment the C library cannot convert counts as UTC.
UnixSeconds LibraryOffsetAt(UnixSeconds moment) {
    const auto time = static_cast<std::time_t>(moment);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// Offsets stay within a day of UTC, so a reading's moments lie less than a day from it, and a
// change of offset touches only readings within a day of it. Since 1980, where stamps begin, the
// time zone database holds no two changes of a zone's offset within six days of each other: the
// offsets a day before and after a span of up to four days tell whether a change lies in it.
constexpr UnixSeconds Day = 24 * 60 * 60;

constexpr UnixSeconds HalfSpan = 3 * Day;

ClockMoments SteadyMoments(UnixSeconds reading, UnixSeconds offset) {
    return {reading - offset, reading - offset};
}

}  // namespace

UnixSeconds ClockSeconds(const StampParts& t) {
    using namespace std::chrono;
    const year_month month = year{t.Year} / January + months{t.Month - 1};
    const sys_days day = sys_days{month / 1} + days{t.Day - 1};
    return duration_cast<seconds>(day.time_since_epoch() + hours{t.Hour} + minutes{t.Minute})
        .count();
}

UnixSeconds ClockReader::OffsetAt(UnixSeconds moment) {
    for (const SteadySpan& span : spans_)
        if (span.From <= moment && moment <= span.To) return span.Offset;
    const UnixSeconds from = moment - HalfSpan;
    const UnixSeconds to = moment + HalfSpan;
    const UnixSeconds offset = LibraryOffsetAt(from);
    if (LibraryOffsetAt(to) != offset) return LibraryOffsetAt(moment);
    spans_[nextSpan_] = {.From = from, .To = to, .Offset = offset};
    nextSpan_ = (nextSpan_ + 1) % spans_.size();
    return offset;
}

// The moment of the change to the offset `after`, which `from` has not and `to` has.
UnixSeconds ClockReader::ChangeBetween(UnixSeconds from, UnixSeconds to, UnixSeconds after) {
    while (to - from > 1) {
        const UnixSeconds middle = from + (to - from) / 2;
        (OffsetAt(middle) == after ? to : from) = middle;
    }
    return to;
}

ClockMoments ClockReader::MomentsOf(UnixSeconds reading) {
    const UnixSeconds before = OffsetAt(reading - Day);
    const UnixSeconds after = OffsetAt(reading + Day);
    if (before == after) return SteadyMoments(reading, before);
    // The reading as the clock showed it before the change and after it; either may not hold.
    const UnixSeconds asBefore = reading - before;
    const UnixSeconds asAfter = reading - after;
    const bool holdsBefore = OffsetAt(asBefore) == before;
    const bool holdsAfter = OffsetAt(asAfter) == after;
    if (holdsBefore && holdsAfter) return {asBefore, asAfter};  // set back: before > after
    if (holdsBefore) return SteadyMoments(reading, before);
    if (holdsAfter) return SteadyMoments(reading, after);
    // Skipped when the clock was set forward: asAfter lies before the change, asBefore after it.
    const UnixSeconds change = ChangeBetween(asAfter, asBefore, after);
    return {change, change};
}

EntryMoments ClockReader::MomentsOf(UnixSeconds begin, UnixSeconds end) {
    const auto [first, last] = std::minmax(begin, end);
    if (last - first <= 2 * Day) {
        const UnixSeconds offset = OffsetAt(first - Day);
        if (OffsetAt(last + Day) == offset)
            return {SteadyMoments(begin, offset), SteadyMoments(end, offset)};
    }
    return {MomentsOf(begin), MomentsOf(end)};
}

}  // namespace gandelor
