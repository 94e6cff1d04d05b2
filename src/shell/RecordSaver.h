#pragma once
// The data file of the run together with the record as the file last took it, so that a save
// writes only a record that has changed since: looking at a report leaves the file untouched.

#include <array>
#include <cstdint>

#include "database/DataFile.h"
#include "database/TimeDatabase.h"

namespace gandelor {

class RecordSaver {
  public:
    // The file holds the record just loaded.
    RecordSaver(DataFile file, const TimeDatabase& loaded);

    // Writes the record when it is unsaved: changed since, or the file no longer under its name.
    // A failure throws DataFileError and leaves it unsaved, except NotFlushed: that record is in
    // place and counts as saved. A file opened for reading only is never written.
    void SaveChanges(const TimeDatabase& database);

    // Puts the record as the file holds it back into the database: false when the database held
    // it already.
    bool TakeBackChanges(TimeDatabase& database) const;

    const DataFile& File() const { return file_; }

  private:
    bool Unsaved(const TimeDatabase& database) const;
    void Remember(const TimeDatabase& database);

    DataFile file_;
    std::array<std::uint8_t, RecordSize> saved_{};
};

}  // namespace gandelor
