#pragma once
// The journal of an archive run: the archive file's record and the archive file's name, under a
// name of its own in the archive folder, ".GANDELOR.DAT.Archivlauf" for GANDELOR.DAT (one per
// data file, so data files that share a folder keep apart). The archive file itself is a second
// name of the same file, given once the journal is durable; the journal goes once the data file
// is saved without the archived entries.
//
// The journal belongs to the data file itself, not to the name it was reached by: a run through
// a symbolic link and a start through the file's own name find the same journal.

#include <filesystem>
#include <optional>

#include "database/TimeDatabase.h"
#include "files/FileShape.h"

namespace gandelor {

struct Journal {
    TimeDatabase Archive{};
    // The archive file's name in the archive folder, e.g. GANDELOR-1996-03-05-0905.DAT; empty
    // for a journal that names none.
    std::filesystem::path ArchiveName;
};

std::filesystem::path JournalPathOf(const std::filesystem::path& dataFile);

// Durable: the content is flushed before the name appears, and the name with its folder.
// Failures throw std::system_error.
void WriteJournal(const std::filesystem::path& path, const Journal& journal,
                  const FileShape& shape);

// None when there is no journal. Only a plain file is read: anything else under the name throws
// ArchiveRefused; a journal that cannot be read throws std::system_error.
std::optional<Journal> ReadJournal(const std::filesystem::path& path);

// Whether two records hold the same entries (stamps, states, rates), whatever their names and
// rate tables.
bool SameEntries(const TimeDatabase& a, const TimeDatabase& b);

// Whether the data file still holds the entries the journal archives: then the run did not save.
bool StillHeld(const Journal& journal, const TimeDatabase& dataRecord);

}  // namespace gandelor
