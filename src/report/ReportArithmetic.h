#pragma once
// The report's arithmetic: how long an entry ran, what it earns, and the running values of a
// billing block. Money is kept in whole hundredths of a DM (Pfennig), so sums are exact.

#include <cstdint>

#include "database/PackedStamp.h"
#include "report/ClockReadings.h"
#include "settings/Settings.h"

namespace gandelor {

using Pfennig = std::int64_t;

struct HoursMinutes {
    int Hours = 0;
    int Minutes = 0;  // 0..59
    bool operator==(const HoursMinutes&) const = default;
};

// An entry's stamps read under the time zone's rules, and the time that really passed between
// them, to the minute: the seconds of both stamps are dropped, and a clock change between them
// counts. A stamp in a repeated hour is read as its first occurrence; the end as its second when
// the first lies before the begin. An end before its begin (a clock set back by hand) counts as no
// time at all.
struct EntryTimes {
    HoursMinutes Duration;
    int BeginOffset = 0;  // minutes east of UTC that each stamp was read with
    int EndOffset = 0;
};

EntryTimes TimeEntry(PackedStamp begin, PackedStamp end);
// The same with the reader of a walk over many entries, which makes close ones cheap.
EntryTimes TimeEntry(PackedStamp begin, PackedStamp end, ClockReader& reader);
HoursMinutes EntryDuration(PackedStamp begin, PackedStamp end);

// The offset a stamp read on its own is read with, as a begun entry's begin: minutes east of UTC.
int StampOffset(PackedStamp stamp);

// The duration an entry is billed for, from the time that really passed, in the rule's steps:
// every figure the walk bills (wage, time sum, balance) and the summary's billed hours take it
// from here. No time bills nothing under any rule: a begin and an end in the same minute are a
// slip, not a step of work.
HoursMinutes BilledDuration(HoursMinutes real, const RoundingRule& rule);

// The wage of a duration at a rate in whole DM per hour, rounded to the nearest Pfennig.
Pfennig EntryWage(HoursMinutes duration, int rate);

// Time sum and balance of the current billing block.
struct RunningTotals {
    HoursMinutes TimeSum;
    Pfennig Balance = 0;

    void Reset() { *this = {}; }
    void Add(HoursMinutes duration, Pfennig wage);
};

}  // namespace gandelor
