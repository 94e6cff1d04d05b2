#pragma once

#include "database/PackedStamp.h"

namespace gandelor {

// The PC clock now, packed: hundredths dropped, seconds halved.
PackedStamp ClockStamp();

}  // namespace gandelor
