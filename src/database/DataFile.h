#pragma once
// GANDELOR.DAT: the one record of all data, shared by both programs. A program holds the file
// under an exclusive lock for as long as its DataFile lives, so that no program overwrites what
// another has just written. Every holder keeps it for one read, or one change and its save.

#include <filesystem>
#include <string_view>

#include "database/DataFileError.h"
#include "database/LockPatience.h"
#include "database/TimeDatabase.h"
#include "files/FileDescriptor.h"

namespace gandelor {

inline constexpr std::string_view DataFileName = "GANDELOR.DAT";

// Where the data file lies: cron jobs and archive files name it in GANDELOR_DATA, everybody else
// keeps GANDELOR.DAT in the current directory.
std::filesystem::path DataFilePath();

enum class WhenMissing { Fail, Create };

// GANDELOR's screen shows and prints a file that it may not write; a stamp or an archive run
// has nothing to do with one.
enum class WhenUnwritable { Refuse, OpenForReading };

// The data file, open and locked. Every failure throws DataFileError.
class DataFile {
  public:
    // Opens the file and takes its lock, waiting for another holder as the patience says (30
    // seconds) before Busy. A missing file fails with Missing or is created as an empty record;
    // an existing file is never truncated. A file it may not write (no write permission, a
    // read-only file system) is refused or opened for reading only, under the same lock.
    // Symbolic links of another user are not followed. What crashed saves left beside the file is
    // removed once the lock is held.
    DataFile(std::filesystem::path path, WhenMissing whenMissing, WhenUnwritable whenUnwritable,
             LockPatience patience = {});

    // The first record of the file; content is taken as it stands (the accessors keep every
    // access inside the record). A shorter file fails with TooShort.
    void ReadRecord(TimeDatabase& database) const;

    // Puts the record in place of the file's first bytes and keeps the bytes behind it, crash-safe
    // and durable: a failure leaves the old file as it was. Mode, owner, group and lock carry
    // over; a symbolic link is followed and its target updated. Refused where the file has become
    // read-only, or where the new file could not keep the group (or, when the owner changes, the
    // owner's rights).
    void WriteRecord(const TimeDatabase& database);

    // Opened for reading only: WriteRecord would be refused.
    bool ReadOnly() const;

    // Whether the name still leads to the file held: false once another program removed, moved or
    // replaced it, or the name cannot be looked at.
    bool StillNamed() const;

    const std::filesystem::path& Path() const { return path_; }
    // The file's permission bits.
    mode_t Mode() const;

  private:
    std::filesystem::path path_;
    WhenUnwritable whenUnwritable_;
    LockPatience patience_;
    FileDescriptor descriptor_;
};

// GANDELOR: the file, created when missing, and its record read; a file it may not write is
// opened for reading.
DataFile LoadOrCreateDatabase(TimeDatabase& database,
                              const std::filesystem::path& path = DataFileName,
                              LockPatience patience = {});
// One command (GANDELKO, an archive run): as LoadOrCreateDatabase, but a missing file fails
// with Missing.
DataFile LoadDatabase(TimeDatabase& database, const std::filesystem::path& path = DataFileName,
                      LockPatience patience = {});
void SaveDatabase(DataFile& file, const TimeDatabase& database);

}  // namespace gandelor
