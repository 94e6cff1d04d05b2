/*
 * Reads the record at the start of an open file and turns system failures and short files into
 * DataFileError, so that callers have one error type to handle.
 */
#include "database/RecordReading.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "database/DataFileError.h"
#include "files/ReadFully.h"

namespace gandelor {

struct stat StatusOf(int descriptor, const std::filesystem::path& path) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw DataFileError(DataFileProblem::Unreadable, path, ReadFailure, errno);
    return status;
}

void ThrowTooShort(const std::filesystem::path& path, std::size_t bytes) {
    throw DataFileError(DataFileProblem::TooShort, path,
                        "ist zu kurz (" + std::to_string(bytes) + " statt " +
                            std::to_string(RecordSize) + " Bytes)");
}

void ReadFirstRecord(int descriptor, const std::filesystem::path& path, TimeDatabase& record) {
    // The bytes go straight into the caller's record, which may be partly overwritten when this
    // throws.
    const auto bytes = RecordBytes(record);
    std::size_t got = 0;
    try {
        got = ReadFully(descriptor, 0, bytes, path);
    } catch (const std::system_error& failure) {
        throw DataFileError(DataFileProblem::Unreadable, path, ReadFailure, failure.code().value());
    }
    // A file that ends early shows only in the count. A longer file passes, as nothing beyond the
    // record is asked for.
    if (got < bytes.size()) ThrowTooShort(path, got);
}

}  // namespace gandelor
