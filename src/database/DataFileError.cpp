/*
 * Puts the failure's whole text together in the constructor, while problem and path are kept apart
 * for callers that decide by them.
 */
#include "database/DataFileError.h"

#include <string>

#include "files/SystemError.h"

namespace gandelor {

namespace {

std::string Describe(const std::filesystem::path& path, std::string_view failure, int error) {
    std::string text = path.string() + " " + std::string(failure);
    // An error of 0 means no system call failed: the text then ends after the failure, as in
    // "GANDELOR.DAT fehlt".
    if (error != 0) text += ": " + ErrorCause(error);
    return text;
}

}  // namespace

DataFileError::DataFileError(DataFileProblem problem, const std::filesystem::path& path,
                             std::string_view failure, int error)
    : std::runtime_error(Describe(path, failure, error)), problem_(problem), path_(path) {}

}  // namespace gandelor
