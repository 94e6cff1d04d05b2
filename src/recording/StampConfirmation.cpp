/*
 * Words the confirmation from the packed stamp itself, not from a new clock reading, so it names
 * the given moment.
 */
#include "recording/StampConfirmation.h"

#include "screen/DateTimeText.h"

namespace gandelor {

std::string StampConfirmation(std::string_view label, PackedStamp stamp) {
    const StampParts moment = UnpackStamp(stamp);
    return std::string(label) + DateText(moment.Day, moment.Month, moment.Year) + "  " +
           TimeText(moment.Hour, moment.Minute) + "  gesetzt ! ";
}

}  // namespace gandelor
