#pragma once

#include <string>

#include "database/PackedStamp.h"

namespace gandelor {

// The date of a stamp as WriteDate writes it; no stamp (0) reads 0.0.1980.
std::string StampDateText(PackedStamp stamp);

}  // namespace gandelor
