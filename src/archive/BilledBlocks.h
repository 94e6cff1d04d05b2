#pragma once
// The billed blocks of a data file, taken apart from the rest: what an archive file holds and
// what stays in the data file.

#include <string>
#include <vector>

#include "database/TimeDatabase.h"

namespace gandelor {

struct ArchivedProject {
    int Project = 0;
    std::string Name;   // code page 437
    int Archived = 0;   // entries up to and including the last billing mark
    int Remaining = 0;  // entries after it, now from slot 1
    bool operator==(const ArchivedProject&) const = default;
};

struct BilledBlocks {
    // The names, the rates and the printer flag of the data file with the billed entries from
    // slot 1; every other slot as in a new file.
    TimeDatabase Archive;
    // The data file with the billed entries gone and the others moved down to slot 1 unchanged;
    // the freed slots as in a new file.
    TimeDatabase Remaining;
    std::vector<ArchivedProject> Projects;  // the projects with a billing mark, in order
};

BilledBlocks SplitBilledBlocks(const TimeDatabase& record);

}  // namespace gandelor
