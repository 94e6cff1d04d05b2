#pragma once
// GANDELOR.DAT: the one record of all data, shared by both programs. A program holds the file
// under an exclusive lock for as long as its DataFile lives, so that neither program overwrites
// what the other has just written; one that finds it locked writes nothing.

#include <filesystem>
#include <string_view>

#include "database/DataFileError.h"
#include "database/FileDescriptor.h"
#include "database/TimeDatabase.h"

namespace gandelor {

inline constexpr std::string_view DataFileName = "GANDELOR.DAT";

enum class WhenMissing { Fail, Create };

// The data file, open and locked. Every failure throws DataFileError.
class DataFile {
  public:
    // Opens the file and takes its lock, waiting about a second for another holder before giving
    // up with Locked. A missing file fails with Missing or is created as an empty record; an
    // existing file is never truncated.
    DataFile(std::filesystem::path path, WhenMissing whenMissing);

    // The first record of the file; content is taken as it stands (the accessors keep every
    // access inside the record). A shorter file fails with TooShort.
    void ReadRecord(TimeDatabase& database) const;

    // Puts the record in place of the file's first bytes and keeps the bytes behind it, crash-safe
    // and durable: a failure leaves the old file as it was. Mode and lock carry over; a symbolic
    // link is followed and its target updated.
    void WriteRecord(const TimeDatabase& database);

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    FileDescriptor descriptor_;
};

// GANDELOR at start: the file, created when missing, and its record read.
DataFile LoadOrCreateDatabase(TimeDatabase& database,
                              const std::filesystem::path& path = DataFileName);
// GANDELKO: as LoadOrCreateDatabase, but a missing file fails with Missing.
DataFile LoadDatabase(TimeDatabase& database, const std::filesystem::path& path = DataFileName);
void SaveDatabase(DataFile& file, const TimeDatabase& database);

}  // namespace gandelor
