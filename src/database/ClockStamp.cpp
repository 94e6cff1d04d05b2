/*
 * Passes the clock's date and time to PackStamp field by field; readings that differ only in their
 * hundredths give the same stamp.
 */
#include "database/ClockStamp.h"

namespace gandelor {

PackedStamp ClockStamp(const platform::DateTime& now) {
    return PackStamp(StampParts{.Year = now.Year,
                                .Month = now.Month,
                                .Day = now.Day,
                                .Hour = now.Hour,
                                .Minute = now.Minute,
                                .Second = now.Second});
}

}  // namespace gandelor
