#pragma once
// The journal of an archive run: the archive file's record under a name of its own in the archive
// folder, ".GANDELOR.DAT.Archivlauf" for GANDELOR.DAT (one per data file, so data files that share
// a folder keep apart). The archive file itself is a second name of the same file, given once the
// journal is durable; the journal goes once the data file is saved without the archived entries.

#include <sys/types.h>

#include <filesystem>

#include "database/TimeDatabase.h"

namespace gandelor {

std::filesystem::path JournalPathOf(const std::filesystem::path& dataFile);

// Durable: the content is flushed before the name appears, and the name with its folder.
// Failures throw std::system_error.
void WriteJournal(const std::filesystem::path& path, const TimeDatabase& archive, mode_t mode);

// Whether the data file still holds the entries the journal archives: then the run did not save.
bool StillHeld(const std::filesystem::path& journal, const TimeDatabase& dataRecord);

}  // namespace gandelor
