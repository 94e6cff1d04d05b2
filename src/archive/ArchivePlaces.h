#pragma once
// Where a data file's archive files lie: in the folder GANDELOR-Archiv beside it, each named by
// the minute of its run.

#include <filesystem>

#include "database/PackedStamp.h"

namespace gandelor {

std::filesystem::path ArchiveFolderOf(const std::filesystem::path& dataFile);

// GANDELOR-1996-03-05-0905.DAT; when a file of that name exists already (two runs in one
// minute), GANDELOR-1996-03-05-0905-2.DAT, -3 and so on: an archive file is never overwritten.
std::filesystem::path FreeArchiveName(const std::filesystem::path& folder, PackedStamp moment);

// A passing file that a run killed while it wrote the archive file or the journal left behind.
bool IsPassingArchiveFile(const std::filesystem::path& name, const std::filesystem::path& journal);

}  // namespace gandelor
