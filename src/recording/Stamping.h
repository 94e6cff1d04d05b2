#pragma once
// What project begin and project end share: the moment of the PC clock as a stamp, and the
// confirmation that names it.

#include <string>
#include <string_view>

#include "database/PackedStamp.h"

namespace gandelor {

// The PC clock now, to the second (packing halves the seconds).
StampParts ClockNow();
// The label, the date and the time of the moment (no seconds), then "  gesetzt ! ".
std::string StampConfirmation(std::string_view label, const StampParts& moment);

}  // namespace gandelor
