#pragma once

#include <optional>
#include <string_view>

#include "batch/GandelkoCommand.h"
#include "database/TimeDatabase.h"

namespace gandelor {

// Stamps a begin or an end with the PC clock, or at the late moment given. The checks run in a
// fixed order and the first that fails gives the refusal message; the record is then unchanged.
std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, const BeginStamp& begin);
std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, const EndStamp& end);

}  // namespace gandelor
