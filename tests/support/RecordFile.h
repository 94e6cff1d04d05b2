#pragma once
// The data file in tests: a scratch directory, writing and reading records, and comparing them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "database/TimeDatabase.h"

namespace gandelor::test {

// A fresh directory, removed with everything in it at the end.
class TempDirectory {
  public:
    explicit TempDirectory(
        const std::filesystem::path& base = std::filesystem::temp_directory_path());
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory();

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// The record, followed by `tail`.
void WriteRecordFile(const std::filesystem::path& path, const TimeDatabase& record,
                     std::string_view tail = {});
std::string FileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
// The first record of the file; a failure when the file is shorter.
TimeDatabase ReadRecordFile(const std::filesystem::path& path);

// Equal byte for byte; otherwise names the first field that differs.
::testing::AssertionResult SameRecord(const TimeDatabase& actual, const TimeDatabase& expected);

}  // namespace gandelor::test
