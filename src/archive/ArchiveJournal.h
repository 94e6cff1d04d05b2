#pragma once
// The intent of an archive run, in the archive folder while the run is under way: written
// durably before the archive file, removed once the data file is saved without the archived
// entries. Whoever finds it, under the data file's lock, settles the run (ArchiveRun.h).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "database/TimeDatabase.h"

namespace gandelor {

struct ArchiveJournal {
    std::filesystem::path ArchiveName;   // in the archive folder
    std::uint64_t SavedFingerprint = 0;  // of the data record the run saves
};

// ".GANDELOR.DAT.Archivlauf" for GANDELOR.DAT: one per data file, so data files that share a
// folder keep apart.
std::filesystem::path JournalPathOf(const std::filesystem::path& dataFile);

std::uint64_t Fingerprint(const TimeDatabase& record);

// Failures throw std::system_error. The journal is removed with RemoveDurably.
void WriteJournal(const std::filesystem::path& path, const ArchiveJournal& journal);
std::optional<ArchiveJournal> ReadJournal(const std::filesystem::path& path);

}  // namespace gandelor
