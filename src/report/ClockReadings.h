#pragma once
// Stamps are readings of the local clock. Under the time zone's rules (TZ) a reading names one
// moment, or two when the clock is set back and shows an hour again, or none when it is set
// forward past it.

#include <cstdint>

#include "database/PackedStamp.h"

namespace gandelor {

using UnixSeconds = std::int64_t;

// The clock reading of a stamp to the minute, its seconds dropped, in seconds since the epoch as
// if the clock showed UTC. Months and days outside their ranges, as a damaged stamp may hold,
// count on into the neighbouring months instead of failing.
UnixSeconds ClockSeconds(const StampParts& stamp);

// The moments a clock reading names, First <= Second; the two differ only in a repeated hour.
// A reading that the clock skipped names the moment of the change: every later reading names a
// later moment, so that no time between two stamps is negative and splitting an entry at such a
// stamp keeps its sum.
struct ClockMoments {
    UnixSeconds First = 0;
    UnixSeconds Second = 0;
};

ClockMoments MomentsOf(UnixSeconds reading);

// Both ends of an entry read, cheaply when one offset from UTC holds all the way between them.
struct EntryMoments {
    ClockMoments Begin;
    ClockMoments End;
};

EntryMoments MomentsOf(UnixSeconds begin, UnixSeconds end);

}  // namespace gandelor
