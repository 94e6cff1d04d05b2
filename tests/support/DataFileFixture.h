#pragma once
// Helpers of the data file tests: the problem an action met, the names in a directory, and a
// machine on which another program acts while this one pauses.

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <unistd.h>

#include "database/DataFileError.h"
#include "database/LockPatience.h"
#include "files/FileShape.h"
#include "platform/VirtualBackend.h"

namespace gandelor::test {

// The problem of the DataFileError the action threw; nothing when it threw none.
std::optional<DataFileProblem> ProblemOf(const std::function<void()>& action);

std::vector<std::filesystem::path> DirectoryEntries(const std::filesystem::path& directory);

// A file of the test's own user and group.
inline FileShape OwnFileShape(mode_t mode = 0644) {
    return {::geteuid(), ::getegid(), mode};
}

// Turns at the lock that pass on the installed machine's clock, as a program on a screen passes
// them.
inline LockPatience MachinePatience() {
    return {.Wait = platform::Pause};
}

// Runs Neighbour at its pause number NeighbourAtPause (counted from 1), e.g. while this program
// waits for a lock.
class MachineWithNeighbour : public platform::VirtualBackend {
  public:
    void Delay(int milliseconds) override;

    std::function<void()> Neighbour;
    int NeighbourAtPause = 1;
    int Pauses = 0;
};

}  // namespace gandelor::test
