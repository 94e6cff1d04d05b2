#pragma once
// The data file read as one state beside the programs that change it. Its lock, taken shared for
// as long as this lives, keeps a GANDELKO stamp or an archive run (each holds the lock for its
// whole change) wholly before or after whatever is read meanwhile. A running GANDELOR holds the
// lock all day and is never waited for: its file is read without the lock.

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
    FileDescriptor descriptor_;  // holds the lock, unless a running GANDELOR holds the file
    SavedRecord saved_;
};

}  // namespace gandelor
