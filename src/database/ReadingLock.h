#pragma once
// The data file read as one state beside the programs that change it. Its lock, taken shared for
// as long as this lives, keeps a GANDELKO stamp or an archive run (each holds the lock for its
// whole change) wholly before or after whatever is read meanwhile. A running GANDELOR holds the
// lock all day and is never waited for: its file is read without the lock.

#include <chrono>
#include <filesystem>
#include <functional>

#include "database/SavedRecord.h"
#include "files/FileDescriptor.h"

namespace gandelor {

// How a reader passes a turn while a short holder has the lock.
using LockPause = std::function<void(std::chrono::milliseconds)>;

// A stamp takes milliseconds; holders started at once take turns for up to 30 seconds.
inline constexpr std::chrono::milliseconds LockTurn{20};
inline constexpr std::chrono::milliseconds LockPatience{30'000};

class ReadingLock {
  public:
    // Throws DataFileError: Missing, TooShort, Unreadable, or Busy when short holders kept the
    // lock for LockPatience.
    ReadingLock(const std::filesystem::path& path, const LockPause& pause);

    const SavedRecord& Saved() const { return saved_; }

  private:
    FileDescriptor descriptor_;  // holds the lock, unless a running GANDELOR holds the file
    SavedRecord saved_;
};

}  // namespace gandelor
