#pragma once
// Stamps are readings of the local clock. Under the time zone's rules (TZ) a reading names one
// moment, or two when the clock is set back and shows an hour again, or none when it is set
// forward past it.

#include <array>
#include <cstddef>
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

// Both ends of an entry read.
struct EntryMoments {
    ClockMoments Begin;
    ClockMoments End;
};

// Reads clock readings under the time zone's rules. Since 1980 the time zone database holds no
// two changes of a zone's offset within six days of each other, so equal offsets at both ends of
// a six-day span hold all through it; the reader remembers the last spans it found steady, and
// the entries of one walk, which lie close together, cost the C library few questions.
class ClockReader {
  public:
    ClockMoments MomentsOf(UnixSeconds reading);
    // Cheaply when one offset from UTC holds all the way between them.
    EntryMoments MomentsOf(UnixSeconds begin, UnixSeconds end);

  private:
    struct SteadySpan {
        UnixSeconds From = 0;
        UnixSeconds To = -1;  // none yet
        UnixSeconds Offset = 0;
    };

    UnixSeconds OffsetAt(UnixSeconds moment);
    UnixSeconds ChangeBetween(UnixSeconds from, UnixSeconds to, UnixSeconds after);

    std::array<SteadySpan, 4> spans_{};
    std::size_t nextSpan_ = 0;
};

}  // namespace gandelor
