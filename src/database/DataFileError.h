#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace gandelor {

enum class DataFileProblem {
    Missing,     // there is no file of that name
    TooShort,    // shorter than one record; left as it is
    Unreadable,  // cannot be opened, locked or read
    Unwritable,  // cannot be created or saved; the old file stays as it was
    Busy,        // other programs held it longer than a change takes
    NotFlushed,  // saved, the new record is in place, but its folder could not be flushed:
                 // a power cut may still bring the old file back
};

// A failure of the data file. what() names the file and the cause, in German, in code page 437;
// a system error's cause as ErrorCause words it.
class DataFileError : public std::runtime_error {
  public:
    DataFileError(DataFileProblem problem, const std::filesystem::path& path,
                  std::string_view failure, int error = 0);
    DataFileProblem Problem() const { return problem_; }
    // The file that failed: the data file, or an archive file read beside it.
    const std::filesystem::path& Path() const { return path_; }

  private:
    DataFileProblem problem_;
    std::filesystem::path path_;
};

}  // namespace gandelor
