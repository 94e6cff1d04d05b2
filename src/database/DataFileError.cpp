#include "database/DataFileError.h"

#include <cstring>
#include <string>

namespace gandelor {

namespace {

std::string Describe(const std::filesystem::path& path, std::string_view failure, int error) {
    std::string text = path.string() + " " + std::string(failure);
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

}  // namespace

DataFileError::DataFileError(DataFileProblem problem, const std::filesystem::path& path,
                             std::string_view failure, int error)
    : std::runtime_error(Describe(path, failure, error)), problem_(problem) {}

}  // namespace gandelor
