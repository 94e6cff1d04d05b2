#pragma once
// Changes to a folder's names that last a crash: each is flushed with the folder before the call
// returns. Failures throw std::system_error.

#include <filesystem>

#include "files/FileShape.h"

namespace gandelor {

// The folder a file name lies in: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& name);

// A folder that may be written but not read (mode 0300) cannot be opened to be flushed: then the
// whole file system is flushed through `onItsFileSystem`, an open file on it, where one is given.
void SyncFolder(const std::filesystem::path& folder, int onItsFileSystem = -1);
// Creates the folder in the shape given unless the name exists; true when it did. The folder is
// only ever seen with the creator's rights alone or in its shape.
bool CreateFolderDurably(const std::filesystem::path& folder, const FileShape& shape);
// Removes the file if it exists. A folder that may not be read is flushed through the file itself,
// held open across its removal.
void RemoveDurably(const std::filesystem::path& file);

}  // namespace gandelor
