/*
 * Packs the parts of a date and time into one 32-bit number and takes them apart again. The year
 * sits highest and the seconds lowest, so within 1980 to 2107 a later moment is a larger number.
 */
#include "database/PackedStamp.h"

namespace gandelor {

PackedStamp PackStamp(const StampParts& parts) {
    // Masks a part to its width, so that one out of range cannot spill into its neighbours.
    const auto field = [](int value, int bits) {
        return static_cast<PackedStamp>(value) & ((PackedStamp{1} << bits) - 1);
    };
    const PackedStamp date =
        field(parts.Year - 1980, 7) << 9 | field(parts.Month, 4) << 5 | field(parts.Day, 5);
    const PackedStamp time =
        field(parts.Hour, 5) << 11 | field(parts.Minute, 6) << 5 | field(parts.Second / 2, 5);
    // 2024-03-15 10:30:45 gives date 0x586F and time 0x53D6, so 0x586F53D6; it unpacks with 44
    // seconds.
    return date << 16 | time;
}

StampParts UnpackStamp(PackedStamp stamp) {
    const PackedStamp date = stamp >> 16;
    const PackedStamp time = stamp & 0xFFFF;
    return StampParts{.Year = 1980 + static_cast<int>(date >> 9),
                      .Month = static_cast<int>(date >> 5 & 0x0F),
                      .Day = static_cast<int>(date & 0x1F),
                      .Hour = static_cast<int>(time >> 11),
                      .Minute = static_cast<int>(time >> 5 & 0x3F),
                      .Second = static_cast<int>(time & 0x1F) * 2};
}

PackedStamp ClockStamp(const platform::DateTime& now) {
    return PackStamp(StampParts{.Year = now.Year,
                                .Month = now.Month,
                                .Day = now.Day,
                                .Hour = now.Hour,
                                .Minute = now.Minute,
                                .Second = now.Second});
}

}  // namespace gandelor
