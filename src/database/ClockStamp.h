#pragma once

#include "database/PackedStamp.h"
#include "platform/Clock.h"

namespace gandelor {

// A reading of the clock, packed: hundredths dropped, seconds halved.
PackedStamp ClockStamp(const platform::DateTime& now);

}  // namespace gandelor
