#pragma once
// Reading a data file's record, with its failures in the words the programs show.

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

#include "database/TimeDatabase.h"

namespace gandelor {

inline constexpr std::string_view ReadFailure = "kann nicht gelesen werden";

// The open file's status. Throws DataFileError: Unreadable.
struct stat StatusOf(int descriptor, const std::filesystem::path& path);

// Throws DataFileError: TooShort, telling how many bytes the file holds.
[[noreturn]] void ThrowTooShort(const std::filesystem::path& path, std::size_t bytes);

// The open file's first record. Throws DataFileError: TooShort or Unreadable.
void ReadFirstRecord(int descriptor, const std::filesystem::path& path, TimeDatabase& record);

}  // namespace gandelor
