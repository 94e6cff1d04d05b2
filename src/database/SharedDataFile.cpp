/*
 * Keeps a run's record in step with a data file that others change as well. Refresh and Apply both
 * lead to Settle, which opens the file, replays the waiting changes and the newest one on a copy
 * of its record, and saves when the bytes differ. fileRecord_ holds the file's bytes as last
 * known, to compare with and to take changes back to. Settle keeps a DataFileError for TakeFailure
 * instead of throwing it.
 */
#include "database/SharedDataFile.h"

#include <algorithm>

#include "database/DataFile.h"

namespace gandelor {

namespace {

// The file under its name, open and locked; none when the name leads nowhere now.
std::optional<DataFile> OpenIfNamed(const std::filesystem::path& path,
                                    const LockPatience& patience) {
    try {
        return DataFile(path, WhenMissing::Fail, WhenUnwritable::OpenForReading, patience);
    } catch (const DataFileError& failure) {
        if (failure.Problem() != DataFileProblem::Missing) throw;
        return std::nullopt;
    }
}

}  // namespace

SharedDataFile::SharedDataFile(std::filesystem::path path, TimeDatabase& database,
                               LockPatience patience)
    : path_(std::move(path)), patience_(std::move(patience)) {
    const DataFile file = LoadOrCreateDatabase(database, path_, patience_);
    readOnly_ = file.ReadOnly();
    mode_ = file.Mode();
    std::ranges::copy(RecordBytes(database), fileRecord_.begin());
}

void SharedDataFile::Refresh(TimeDatabase& database) {
    Settle(database, nullptr, nullptr);
}

std::optional<DataFileError> SharedDataFile::TakeFailure() {
    return std::exchange(failure_, std::nullopt);
}

bool SharedDataFile::TakeBackChanges(TimeDatabase& database) {
    if (std::ranges::equal(RecordBytes(database), fileRecord_)) return false;
    std::ranges::copy(fileRecord_, RecordBytes(database).begin());
    return true;
}

void SharedDataFile::Settle(TimeDatabase& database, const Change& newest, Change repeat) {
    // A run that may only read changes memory alone; a Refresh has no newest change and goes on to
    // read the file.
    if (readOnly_ && newest) {
        newest(database);
        return;
    }
    bool applied = false;
    bool puttingBack = false;
    try {
        std::optional<DataFile> file = OpenIfNamed(path_, patience_);
        // Work on a copy leaves the caller's record whole if reading fails.
        TimeDatabase current = database;
        bool mustSave = true;
        if (file) {
            file->ReadRecord(current);
            std::ranges::copy(RecordBytes(current), fileRecord_.begin());
            // Oldest first, so that a later change finds the results of the earlier ones.
            for (const Change& unsaved : unsaved_) unsaved(current);
            if (newest) newest(current);
            mustSave = !std::ranges::equal(RecordBytes(current), fileRecord_);
        } else {
            // Removed or moved away under the run: the record goes back under the name as the
            // user still sees it, unless the run may not write.
            if (readOnly_) return;
            // The caller's record already carries the unsaved changes; replaying them here would
            // apply them twice.
            if (newest) newest(current);
            puttingBack = true;
            file.emplace(path_, WhenMissing::Create, WhenUnwritable::OpenForReading, patience_);
        }
        database = current;
        // Tells the handler that the newest change is in the record, so that a failed save does
        // not apply it again.
        applied = true;
        if (mustSave) SaveDatabase(*file, current);
        std::ranges::copy(RecordBytes(current), fileRecord_.begin());
        unsaved_.clear();
    } catch (const DataFileError& failure) {
        // The failure came before the change ran, for instance as Busy. It must still run once, as
        // Apply reads its result afterwards.
        if (newest && !applied) newest(database);
        // The record is in place here, so the change must not wait for a repeat.
        if (failure.Problem() == DataFileProblem::NotFlushed) {
            std::ranges::copy(RecordBytes(database), fileRecord_.begin());
            unsaved_.clear();
            failure_ = failure;
            return;
        }
        // Empty on a Refresh, which has nothing new to queue.
        if (repeat) unsaved_.push_back(std::move(repeat));
        // A record that could not be put back is on disk nowhere.
        if (!unsaved_.empty() || puttingBack) failure_ = failure;
    }
}

}  // namespace gandelor
