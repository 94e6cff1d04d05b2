#pragma once
// The report's arithmetic: how long an entry ran, what it earns, and the running values of a
// billing block. Money is kept in whole hundredths of a DM (Pfennig), so sums are exact.

#include <cstdint>

#include "database/PackedStamp.h"

namespace gandelor {

using Pfennig = std::int64_t;

struct HoursMinutes {
    int Hours = 0;
    int Minutes = 0;  // 0..59
    bool operator==(const HoursMinutes&) const = default;
};

// The time that passed from begin to end, to the minute; the seconds of both stamps are dropped.
// An end before its begin (a clock set back) counts as no time at all.
HoursMinutes EntryDuration(PackedStamp begin, PackedStamp end);

// The duration an entry is billed for, from the time that really passed: every figure the walk
// bills (wage, time sum, balance) and the summary's billed hours take it from here.
HoursMinutes BilledDuration(HoursMinutes real);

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
