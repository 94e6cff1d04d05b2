#pragma once
// Which bytes of the record a command wrote.

#include <cstddef>
#include <vector>

#include "database/TimeDatabase.h"

namespace gandelor::test {

// The file offsets at which the two records differ, in ascending order.
std::vector<std::size_t> ChangedOffsets(const TimeDatabase& before, const TimeDatabase& after);

// File offsets of the fields of entry slot i of project p.
constexpr std::size_t BeginStampOffset(int p, int i) {
    return static_cast<std::size_t>((p - 1) * 2880 + (i - 1) * 4);
}
constexpr std::size_t EndStampOffset(int p, int i) {
    return BeginStampOffset(p, i) + 1440;
}
constexpr std::size_t StateOffset(int p, int i) {
    return static_cast<std::size_t>(46'736 + (p - 1) * 720 + (i - 1));
}
constexpr std::size_t RateNumberOffset(int p, int i) {
    return StateOffset(p, i) + 360;
}
constexpr std::size_t NameLengthOffset(int p) {
    return static_cast<std::size_t>(46'080 + (p - 1) * 41);
}

}  // namespace gandelor::test
