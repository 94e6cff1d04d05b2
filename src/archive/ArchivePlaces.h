#pragma once
// Where a data file's archive files lie: in the folder GANDELOR-Archiv beside it, each named by
// the minute of its run.

#include <filesystem>

#include "database/PackedStamp.h"

namespace gandelor {

// The file a data file's name leads to through the symbolic links at its end: its archive folder
// and journal lie beside it, whichever name it is reached by.
std::filesystem::path DataFileItself(const std::filesystem::path& dataFile);

std::filesystem::path ArchiveFolderOf(const std::filesystem::path& dataFile);

// The name of the run-th archive file of a minute: GANDELOR-1996-03-05-0905.DAT for the first,
// GANDELOR-1996-03-05-0905-2.DAT for the second, and so on.
std::filesystem::path ArchiveName(PackedStamp moment, int run);

// A passing file that a run killed while it wrote the archive file or the journal left behind.
bool IsPassingArchiveFile(const std::filesystem::path& name, const std::filesystem::path& journal);

}  // namespace gandelor
