#pragma once
// The files an export reads, as one state of the data file: all of them under the data file's
// lock (ReadingLock), so that an archive run is wholly before or after the reading, and a dead
// run's journal taken as the run it is: while the data file still holds the entries the journal
// archives, the run did not happen and its archive file is left out; once they are gone, the run
// is done and every file counts. Either way each entry shows once.

#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <vector>

#include "database/ReadingLock.h"
#include "database/SavedRecord.h"

namespace gandelor {

// Gives each file's record to `take`, in the order named and each file once, the data file last
// unless named before; says on `notes` what the output leaves out. Returns the files taken.
// Throws DataFileError.
std::vector<std::filesystem::path> ReadExportFiles(
    std::span<const std::filesystem::path> archiveFiles, const std::filesystem::path& dataFile,
    const LockPatience& patience, std::ostream& notes,
    const std::function<void(const TimeDatabase&)>& take);

}  // namespace gandelor
