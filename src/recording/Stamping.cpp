/*
 * Turns a clock reading into stamp parts and words such parts as a confirmation.
 */
#include "recording/Stamping.h"

#include "platform/Platform.h"
#include "screen/DateTimeText.h"

namespace gandelor {

StampParts ClockNow() {
    // One reading fills all six fields; separate readings could straddle midnight and mix two
    // days.
    const platform::DateTime now = platform::Now();
    return StampParts{.Year = now.Year,
                      .Month = now.Month,
                      .Day = now.Day,
                      .Hour = now.Hour,
                      .Minute = now.Minute,
                      .Second = now.Second};
}

std::string StampConfirmation(std::string_view label, const StampParts& moment) {
    return std::string(label) + DateText(moment.Day, moment.Month, moment.Year) + "  " +
           TimeText(moment.Hour, moment.Minute) + "  gesetzt ! ";
}

}  // namespace gandelor
