#pragma once
// The MS-DOS packed date and time: date in the high word, time in the low word, seconds halved.

#include <cstdint>

#include "platform/Clock.h"

namespace gandelor {

using PackedStamp = std::uint32_t;  // 0 means no stamp; compared as unsigned values

struct StampParts {
    int Year = 1980;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;  // always even after unpacking
};

PackedStamp PackStamp(const StampParts& parts);
StampParts UnpackStamp(PackedStamp stamp);
// A reading of the clock, packed: hundredths dropped, seconds halved.
PackedStamp ClockStamp(const platform::DateTime& now);

}  // namespace gandelor
