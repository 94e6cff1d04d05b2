#pragma once
// Changes to a folder's names that last a crash: each is flushed with the folder before the call
// returns. Failures throw std::system_error.

#include <filesystem>

namespace gandelor {

// The folder a file name lies in: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& name);

// A folder that may be written but not read (mode 0300) cannot be opened to be flushed: then the
// whole file system is flushed through `onItsFileSystem`, an open file on it, where one is given.
void SyncFolder(const std::filesystem::path& folder, int onItsFileSystem = -1);
// Creates the folder (mode 0777 less the umask) unless it exists.
void CreateFolderDurably(const std::filesystem::path& folder);
// Removes the file if it exists.
void RemoveDurably(const std::filesystem::path& file);

}  // namespace gandelor
