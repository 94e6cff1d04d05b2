#pragma once
// The data file as last saved, for readers that change nothing: no lock is taken, so a running
// GANDELOR keeps its own. A save replaces the whole file by a rename, so the record read is
// always one complete saved state.

#include <filesystem>

#include "database/TimeDatabase.h"

namespace gandelor {

struct SavedRecord {
    TimeDatabase Record{};
    // Another program held the file's lock: a running GANDELOR may have changes not saved yet.
    bool InUse = false;
};

// Throws DataFileError: Missing, TooShort or Unreadable.
SavedRecord ReadSavedRecord(const std::filesystem::path& path);

}  // namespace gandelor
