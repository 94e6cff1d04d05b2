#pragma once
// Archiving under the data file's lock. A run writes, in this order and each step durable: the
// journal (the archive file's record, ArchiveJournal.h), the archive file's name for it, the data
// file without the archived entries; then it removes the journal. A run killed on the way is
// settled by whoever next finds the journal: while the data file still holds the entries the
// journal archives, the run is undone (the archive name goes, then the journal); once they are
// gone, it is finished (the journal goes). So no entry ends up both archived and in the data
// file, and none in two archive files.

#include <filesystem>
#include <vector>

#include "archive/BilledBlocks.h"
#include "database/LockPatience.h"
#include "database/PackedStamp.h"

namespace gandelor {

struct ArchiveOutcome {
    std::filesystem::path ArchiveFile;      // empty when there was nothing to archive
    std::vector<ArchivedProject> Projects;  // empty when there was nothing to archive
    // False when the data file was saved without the archived entries but its folder could not
    // be flushed: a power cut may still bring the old data file back beside the archive file.
    bool Flushed = true;
};

// The billed blocks of every project into a new archive file, named by the moment of the run.
// Throws
// DataFileError for the data file (missing, locked, unreadable, unsaved), ArchiveRefused for an
// archive folder or journal planted by another user, and std::system_error or
// std::filesystem::filesystem_error for the archive folder. A run that fails before its data
// file is saved is undone at once where it can be, else at the next start.
ArchiveOutcome ArchiveBilledBlocks(const std::filesystem::path& dataFile, PackedStamp moment);

// At the start of either program: settles an interrupted run; without a journal it only looks.
// A failure leaves the journal for the next start: the program's own open of the data file meets
// and reports what is wrong with it. The data file's lock is waited for as the program waits.
void FinishInterruptedArchive(const std::filesystem::path& dataFile, LockPatience patience);

}  // namespace gandelor
