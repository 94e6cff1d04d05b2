#pragma once
// Data files as last saved, for readers that change nothing. Only a plain file is read: a FIFO or
// a device named as a data file would hold the reader for ever or hand it endless bytes. A save
// replaces the whole file by a rename, so the record read is always one complete saved state.

#include <sys/types.h>

#include <compare>
#include <filesystem>

#include "database/TimeDatabase.h"
#include "files/FileDescriptor.h"

namespace gandelor {

// Tells files apart whatever names lead to them.
struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

struct SavedRecord {
    TimeDatabase Record{};
    FileIdentity Identity;
};

// The file open for reading, never waiting on it; none when the name leads nowhere. Throws
// DataFileError: Unreadable, also for anything but a plain file.
FileDescriptor OpenSavedFile(const std::filesystem::path& path);

FileIdentity IdentityOf(int descriptor, const std::filesystem::path& path);

// The open file's first record and what is known of the file. Throws DataFileError: TooShort or
// Unreadable.
SavedRecord ReadSavedRecord(int descriptor, const std::filesystem::path& path);

}  // namespace gandelor
