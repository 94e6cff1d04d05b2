#include "shell/RecordSaver.h"

#include <algorithm>
#include <utility>

namespace gandelor {

RecordSaver::RecordSaver(DataFile file, const TimeDatabase& loaded) : file_(std::move(file)) {
    Remember(loaded);
}

bool RecordSaver::Unsaved(const TimeDatabase& database) const {
    // A file removed or replaced under the run no longer holds the record either: the save
    // puts it back under the name.
    return !std::ranges::equal(RecordBytes(database), saved_) || !file_.StillNamed();
}

void RecordSaver::SaveChanges(const TimeDatabase& database) {
    if (file_.ReadOnly() || !Unsaved(database)) return;
    try {
        SaveDatabase(file_, database);
    } catch (const DataFileError& error) {
        if (error.Problem() == DataFileProblem::NotFlushed) Remember(database);
        throw;
    }
    Remember(database);
}

bool RecordSaver::TakeBackChanges(TimeDatabase& database) const {
    if (std::ranges::equal(RecordBytes(database), saved_)) return false;
    std::ranges::copy(saved_, RecordBytes(database).begin());
    return true;
}

void RecordSaver::Remember(const TimeDatabase& database) {
    std::ranges::copy(RecordBytes(database), saved_.begin());
}

}  // namespace gandelor
