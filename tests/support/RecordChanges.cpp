/*
 * Compares two records byte by byte as RecordBytes gives them, so equal records give an empty
 * list.
 */
#include "RecordChanges.h"

namespace gandelor::test {

std::vector<std::size_t> ChangedOffsets(const TimeDatabase& before, const TimeDatabase& after) {
    const auto a = RecordBytes(before);
    const auto b = RecordBytes(after);
    std::vector<std::size_t> changed;
    for (std::size_t offset = 0; offset < RecordSize; ++offset)
        if (a[offset] != b[offset]) changed.push_back(offset);
    return changed;
}

}  // namespace gandelor::test
