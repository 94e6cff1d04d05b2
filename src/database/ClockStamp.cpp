#include "database/ClockStamp.h"

#include "platform/Platform.h"

namespace gandelor {

PackedStamp ClockStamp() {
    const platform::DateTime now = platform::Now();
    return PackStamp(StampParts{.Year = now.Year,
                                .Month = now.Month,
                                .Day = now.Day,
                                .Hour = now.Hour,
                                .Minute = now.Minute,
                                .Second = now.Second});
}

}  // namespace gandelor
