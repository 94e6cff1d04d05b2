/*
 * Turns a data file failure into a value to compare, lists a directory's names, and lets another
 * program act during a pause.
 */
#include "DataFileFixture.h"

namespace gandelor::test {

std::optional<DataFileProblem> ProblemOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataFileError& failure) {
        return failure.Problem();
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        entries.push_back(entry.path().filename());
    // The order is unspecified, as directory_iterator promises none.
    return entries;
}

void MachineWithNeighbour::Delay(int milliseconds) {
    VirtualBackend::Delay(milliseconds);
    // Time has passed already, and later pauses no longer match.
    if (++Pauses == NeighbourAtPause && Neighbour) Neighbour();
}

}  // namespace gandelor::test
