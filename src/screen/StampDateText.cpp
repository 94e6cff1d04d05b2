/*
 * Unpacks a stamp and formats its day, month and year through DateText.
 */
#include "screen/StampDateText.h"

#include "screen/DateTimeText.h"

namespace gandelor {

std::string StampDateText(PackedStamp stamp) {
    const StampParts parts = UnpackStamp(stamp);
    return DateText(parts.Day, parts.Month, parts.Year);
}

}  // namespace gandelor
