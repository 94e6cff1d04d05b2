#pragma once
// GANDELOR's hold on the data file, which GANDELKO stamps, archive runs and other GANDELORs change
// beside it. The file is locked only for the moment of reading its record, or of applying a change
// and saving it, never while the user is asked; a change is applied to the record as the file
// holds it then, so that whatever the others saved meanwhile stays.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "database/DataFileError.h"
#include "database/LockPatience.h"
#include "database/TimeDatabase.h"

namespace gandelor {

class SharedDataFile {
  public:
    // Opens the file, created when missing, and reads its record. A file that may not be written
    // is read all the same: its changes are taken back. Throws DataFileError.
    SharedDataFile(std::filesystem::path path, TimeDatabase& database, LockPatience patience);

    // Takes the record as the file holds it now. Changes not saved yet are applied to it once
    // more and saved; where that fails, Failure says why and they wait for the next turn. A file
    // that cannot be read leaves the record as it was.
    void Refresh(TimeDatabase& database);

    // Applies a change to the record as the file holds it now, under the file's lock, saves it
    // and returns what the change returned. The change decides on that record whether its ground
    // still holds; one that cannot be saved stays in the record and is applied again at the next
    // Refresh (so it must be one that can be repeated on a newer record).
    template <typename Change>
    std::invoke_result_t<Change&, TimeDatabase&> Apply(TimeDatabase& database, Change change) {
        using Result = std::invoke_result_t<Change&, TimeDatabase&>;
        // Applied again later, the change's answer no longer counts.
        const auto repeat = [change](TimeDatabase& record) mutable { change(record); };
        if constexpr (std::is_void_v<Result>) {
            Settle(database, repeat, repeat);
        } else {
            std::optional<Result> result;
            Settle(
                database, [&](TimeDatabase& record) { result.emplace(change(record)); }, repeat);
            return std::move(*result);
        }
    }

    // Why the last save failed, told once; nothing when every change is saved. A save whose
    // record is in place but whose folder flush failed (NotFlushed) counts as saved and is told
    // too.
    std::optional<DataFileError> TakeFailure();

    // The file may only be read: changes are applied to the record in memory only, until
    // TakeBackChanges puts the file's record back (true when there was one to take back).
    bool ReadOnly() const { return readOnly_; }
    bool TakeBackChanges(TimeDatabase& database);

    bool Unsaved() const { return !unsaved_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    // The file's permission bits when it was opened.
    mode_t Mode() const { return mode_; }

  private:
    using Change = std::function<void(TimeDatabase&)>;

    // Under the lock: the file's record, the unsaved changes and the newest one on it, the save;
    // where the save fails, the newest waits as `repeat` with the others.
    void Settle(TimeDatabase& database, const Change& newest, Change repeat);

    std::filesystem::path path_;
    LockPatience patience_;
    bool readOnly_ = false;
    mode_t mode_ = 0;
    std::array<std::uint8_t, RecordSize> fileRecord_{};  // as the file held it when last read
    std::vector<Change> unsaved_;
    std::optional<DataFileError> failure_;
};

}  // namespace gandelor
