#include "archive/ArchiveRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "archive/ArchiveFolder.h"
#include "archive/ArchiveJournal.h"
#include "archive/ArchivePlaces.h"
#include "database/DataFile.h"
#include "files/DurableFolder.h"
#include "files/ReplacementFile.h"

namespace gandelor {

namespace {

namespace fs = std::filesystem;

// Files a killed run left half-written in the archive folder.
void RemovePassingFiles(const fs::path& dataFile) {
    const fs::path journal = JournalPathOf(dataFile).filename();
    std::error_code absent;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(ArchiveFolderOf(dataFile), absent))
        if (IsPassingArchiveFile(entry.path().filename(), journal)) RemoveDurably(entry.path());
}

// The archive file of a run not saved: the file the journal names, while it holds the journal's
// entries. A file of that name with other entries is another run's, or the user's.
void RemoveArchiveFileOf(const fs::path& journalPath, const Journal& journal) {
    if (journal.ArchiveName.empty()) return;
    const fs::path name = journalPath.parent_path() / journal.ArchiveName;
    std::error_code absent;
    if (!fs::is_regular_file(fs::symlink_status(name, absent))) return;
    const std::optional<Journal> named = ReadJournal(name);
    if (named && SameEntries(named->Archive, journal.Archive)) RemoveDurably(name);
}

// Called with the data file locked and its record read from it.
void SettleInterruptedRun(const fs::path& dataFile, const TimeDatabase& record) {
    const fs::path journalPath = JournalPathOf(dataFile);
    const std::optional<Journal> journal = ReadJournal(journalPath);
    if (journal) {
        if (StillHeld(*journal, record)) RemoveArchiveFileOf(journalPath, *journal);
        RemoveDurably(journalPath);
    }
    RemovePassingFiles(dataFile);
}

// After a failed step: whether the data file holds the archived entries no more, so that the run
// is done. Decided from what the data file holds now, read again under the lock the run still
// holds, never from what the run meant to write; then the run is settled accordingly. Where the
// data file cannot be read, journal and archive file stay for the next start to settle.
bool SettledFromDisk(const DataFile& file, const fs::path& dataFile, const TimeDatabase& archive) {
    TimeDatabase onDisk;
    try {
        file.ReadRecord(onDisk);
    } catch (const DataFileError&) {
        return false;
    }
    const bool done = !StillHeld({archive, {}}, onDisk);
    try {
        SettleInterruptedRun(dataFile, onDisk);
    } catch (const std::exception&) {
        // What is left is the next start's to settle.
    }
    return done;
}

// Writes the journal naming the first archive name of the minute that is free, then the archive
// file under that name. The name is claimed without replacing or following anything, so no
// archive file is ever overwritten; a name taken meanwhile by another run makes the journal name
// the next one.
fs::path WriteJournalAndArchive(const fs::path& journalPath, const TimeDatabase& archive,
                                PackedStamp moment, const FileShape& shape) {
    const fs::path folder = journalPath.parent_path();
    for (int run = 1;; ++run) {
        const fs::path name = folder / ArchiveName(moment, run);
        std::error_code unknown;
        if (fs::exists(fs::symlink_status(name, unknown))) continue;
        WriteJournal(journalPath, {archive, name.filename()}, shape);
        ReplacementFile file(name);
        file.TakeShape(shape);
        file.Append(RecordBytes(archive));
        file.Sync();
        if (file.PlaceUnlessTargetExists()) return name;
    }
}

struct stat StatusOf(const fs::path& dataFile) {
    struct stat status {};
    if (::stat(dataFile.c_str(), &status) != 0)
        throw std::system_error(errno, std::generic_category(), "stat " + dataFile.string());
    return status;
}

// Whether the data file's archive folder may be used; it is not made here.
bool UsableArchiveFolder(const fs::path& dataFile) {
    return TrustedArchiveFolder(ArchiveFolderOf(dataFile), StatusOf(dataFile));
}

}  // namespace

ArchiveOutcome ArchiveBilledBlocks(const fs::path& dataFile, PackedStamp moment) {
    TimeDatabase record;
    DataFile file = LoadDatabase(record, dataFile);
    const struct stat data = StatusOf(dataFile);
    const fs::path folder = ArchiveFolderOf(dataFile);
    if (TrustedArchiveFolder(folder, data)) SettleInterruptedRun(dataFile, record);

    BilledBlocks split = SplitBilledBlocks(record);
    if (split.Projects.empty()) return {};
    const fs::path journal = JournalPathOf(dataFile);
    fs::path archiveFile;
    try {
        MakeArchiveFolder(folder, data);
        archiveFile =
            WriteJournalAndArchive(journal, split.Archive, moment, ArchiveFileShape(data));
    } catch (const std::system_error&) {
        SettledFromDisk(file, dataFile, split.Archive);
        throw;
    }
    bool flushed = true;
    try {
        SaveDatabase(file, split.Remaining);
    } catch (const DataFileError& failure) {
        // The rename may have gone through: what the data file holds decides.
        if (failure.Problem() != DataFileProblem::NotFlushed &&
            !SettledFromDisk(file, dataFile, split.Archive))
            throw;
        flushed = false;
    }
    // Need not last a crash, nor succeed: a journal that comes back finds the data file saved and
    // goes again.
    ::unlink(journal.c_str());
    return {archiveFile, std::move(split.Projects), flushed};
}

void FinishInterruptedArchive(const fs::path& dataFile, LockPatience patience) {
    // Cheap when there is nothing: a run leaves its journal, or the journal's passing name when
    // it was killed in the journal's rename.
    const fs::path journal = JournalPathOf(dataFile);
    std::error_code unknown;
    if (!fs::exists(fs::symlink_status(journal, unknown)) &&
        !fs::exists(fs::symlink_status(PassingName(journal), unknown)))
        return;
    try {
        TimeDatabase record;
        const DataFile file = LoadDatabase(record, dataFile, std::move(patience));
        if (UsableArchiveFolder(dataFile)) SettleInterruptedRun(dataFile, record);
    } catch (const DataFileError&) {
    } catch (const ArchiveRefused&) {
    } catch (const std::system_error&) {
    }
}

}  // namespace gandelor
