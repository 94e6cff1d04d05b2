#pragma once
// The data file read as one state beside the programs that change it. Its lock, taken shared for
// as long as this lives, keeps a GANDELKO stamp or an archive run (each holds the lock for its
// whole change, as GANDELOR does for each of its commands' changes) wholly before or after
// whatever is read meanwhile.

#include <filesystem>

#include "database/LockPatience.h"
#include "database/SavedRecord.h"
#include "files/FileDescriptor.h"

namespace gandelor {

class ReadingLock {
  public:
    // Throws DataFileError: Missing, TooShort, Unreadable, or Busy when short holders kept the
    // lock beyond the patience.
    ReadingLock(const std::filesystem::path& path, const LockPatience& patience);

    const SavedRecord& Saved() const { return saved_; }

  private:
    FileDescriptor descriptor_;  // holds the lock
    SavedRecord saved_;
};

}  // namespace gandelor
