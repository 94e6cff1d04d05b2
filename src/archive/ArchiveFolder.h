#pragma once
// The archive folder as the data file's users share it. In a shared folder another user may plant
// GANDELOR-Archiv (a link to a folder of theirs, or a folder of their own) to get the archive
// files and delete them: a folder is used only where whoever made it could change the data file
// anyway. A folder made by a run takes the data file's group and, in its mode, search where the
// data file has read, so that whoever may use the data file may archive and export it too.

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "files/FileShape.h"

namespace gandelor {

// An archive folder or a name in it that the run does not use. what() names it, in code page 437.
class ArchiveRefused : public std::runtime_error {
  public:
    ArchiveRefused(const std::filesystem::path& path, std::string_view reason);
};

// The archive file's and the journal's shape: the data file's owner, group and read bits, no write
// bits (0660 gives 0440).
FileShape ArchiveFileShape(const struct stat& dataFile);

// Throws ArchiveRefused for a folder that is a symbolic link of another user, no folder, or
// belongs to a user who could not write the data file; false when there is none yet.
bool TrustedArchiveFolder(const std::filesystem::path& folder, const struct stat& dataFile);

// Makes the folder unless it is there, then checks it as TrustedArchiveFolder does.
void MakeArchiveFolder(const std::filesystem::path& folder, const struct stat& dataFile);

}  // namespace gandelor
