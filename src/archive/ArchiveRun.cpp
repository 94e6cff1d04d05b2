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

// The archive file of a run not saved: the other name of the journal's file, if it got one.
void RemoveArchiveNameOf(const fs::path& journal) {
    struct stat held {};
    if (::stat(journal.c_str(), &held) != 0 || held.st_nlink < 2) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(journal.parent_path())) {
        struct stat named {};
        if (entry.path() != journal && ::lstat(entry.path().c_str(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            RemoveDurably(entry.path());
    }
}

// Called with the data file locked and its record read.
void SettleInterruptedRun(const fs::path& dataFile, const TimeDatabase& record) {
    const fs::path journal = JournalPathOf(dataFile);
    if (!fs::exists(journal)) return;
    if (StillHeld(journal, record)) RemoveArchiveNameOf(journal);
    RemoveDurably(journal);
}

// Gives the journal's file its archive name, the first of the minute that is free: link() never
// replaces a file, so no archive file is ever overwritten.
fs::path NameArchiveFile(const fs::path& journal, PackedStamp moment) {
    for (int run = 1;; ++run) {
        const fs::path name = journal.parent_path() / ArchiveName(moment, run);
        if (::link(journal.c_str(), name.c_str()) == 0) {
            SyncFolder(journal.parent_path());
            return name;
        }
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "link " + name.string());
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
    WriteJournal(journal, split.Archive, ModeOf(dataFile));
    const fs::path archiveFile = NameArchiveFile(journal, ClockStamp());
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
