#pragma once

#include <string>
#include <string_view>

#include "database/PackedStamp.h"

namespace gandelor {

// The confirmation of a stamp: the label, its date and time (no seconds), then "  gesetzt ! ".
std::string StampConfirmation(std::string_view label, PackedStamp stamp);

}  // namespace gandelor
