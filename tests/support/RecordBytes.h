#pragma once
// The record as the data file holds it, to check which bytes a command wrote.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "database/TimeDatabase.h"

namespace gandelor::testing {

std::span<const std::uint8_t> RecordBytes(const TimeDatabase& record);
// The file offsets at which the two records differ, in ascending order.
std::vector<std::size_t> ChangedOffsets(const TimeDatabase& before, const TimeDatabase& after);

}  // namespace gandelor::testing
