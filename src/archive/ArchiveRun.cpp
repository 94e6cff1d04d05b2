#include "archive/ArchiveRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "archive/ArchiveJournal.h"
#include "archive/ArchivePlaces.h"
#include "database/ClockStamp.h"
#include "database/DataFile.h"
#include "database/DurableFolder.h"
#include "database/ReplacementFile.h"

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

// Called with the data file locked and its record read.
void SettleInterruptedRun(const fs::path& dataFile, const TimeDatabase& record) {
    const fs::path journalPath = JournalPathOf(dataFile);
    const std::optional<Journal> journal = ReadJournal(journalPath);
    if (!journal) return;
    if (StillHeld(*journal, record)) RemoveArchiveFileOf(journalPath, *journal);
    RemoveDurably(journalPath);
}

// Writes the journal naming the first archive name of the minute that is free, then the archive
// file under that name. The name is claimed without replacing anything, so no archive file is
// ever overwritten; a name taken meanwhile by another run makes the journal name the next one.
fs::path WriteJournalAndArchive(const fs::path& journalPath, const TimeDatabase& archive,
                                PackedStamp moment, mode_t mode) {
    const fs::path folder = journalPath.parent_path();
    for (int run = 1;; ++run) {
        const fs::path name = folder / ArchiveName(moment, run);
        std::error_code unknown;
        if (fs::exists(fs::symlink_status(name, unknown))) continue;
        WriteJournal(journalPath, {archive, name.filename()}, mode);
        ReplacementFile file(name);
        file.SetMode(mode);
        file.Append(RecordBytes(archive));
        file.Sync();
        if (file.PlaceUnlessTargetExists()) return name;
    }
}

// The archive file is as private as the data file.
mode_t ModeOf(const fs::path& dataFile) {
    struct stat status {};
    if (::stat(dataFile.c_str(), &status) != 0)
        throw std::system_error(errno, std::generic_category(), "stat " + dataFile.string());
    return status.st_mode & 0666;
}

}  // namespace

ArchiveOutcome ArchiveBilledBlocks(const fs::path& dataFile) {
    TimeDatabase record;
    DataFile file = LoadDatabase(record, dataFile);
    SettleInterruptedRun(dataFile, record);
    RemovePassingFiles(dataFile);

    BilledBlocks split = SplitBilledBlocks(record);
    if (split.Projects.empty()) return {};
    CreateFolderDurably(ArchiveFolderOf(dataFile));
    const fs::path journal = JournalPathOf(dataFile);
    const fs::path archiveFile =
        WriteJournalAndArchive(journal, split.Archive, ClockStamp(), ModeOf(dataFile));
    try {
        SaveDatabase(file, split.Remaining);
    } catch (const DataFileError&) {
        // The entries stay where they were, so the archive file must not stay.
        SettleInterruptedRun(dataFile, record);
        throw;
    }
    // Need not last a crash: a journal that comes back finds the data file saved and goes again.
    fs::remove(journal);
    return {archiveFile, std::move(split.Projects)};
}

void FinishInterruptedArchive(const fs::path& dataFile) {
    std::error_code unknown;
    if (!fs::exists(JournalPathOf(dataFile), unknown)) return;
    try {
        TimeDatabase record;
        const DataFile file = LoadDatabase(record, dataFile);
        SettleInterruptedRun(dataFile, record);
        RemovePassingFiles(dataFile);
    } catch (const DataFileError&) {
    } catch (const std::system_error&) {
    }
}

}  // namespace gandelor
