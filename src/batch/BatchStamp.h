#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "batch/BatchCommand.h"
#include "database/TimeDatabase.h"

namespace gandelor {

// Stamps a begin (B project) or an end (E project [rate]) with the PC clock. The checks run in a
// fixed order and the first that fails gives the refusal message; the record is then unchanged.
std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, BatchCommand command,
                                              std::span<const std::string_view> parameters);

}  // namespace gandelor
