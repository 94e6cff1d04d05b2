#include "database/SavedRecord.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "database/DataFileError.h"
#include "database/RecordReading.h"

namespace gandelor {

namespace {

// A folder is told as reading one tells it; a FIFO, a device or a socket holds no saved record.
void RefuseUnlessPlain(int descriptor, const std::filesystem::path& path) {
    const mode_t mode = StatusOf(descriptor, path).st_mode;
    if (S_ISREG(mode)) return;
    if (S_ISDIR(mode)) throw DataFileError(DataFileProblem::Unreadable, path, ReadFailure, EISDIR);
    throw DataFileError(DataFileProblem::Unreadable, path,
                        std::string(ReadFailure) + ": keine gew\x94hnliche Datei");
}

}  // namespace

FileDescriptor OpenSavedFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT) return file;
        throw DataFileError(DataFileProblem::Unreadable, path,
                            "kann nicht ge\x94"
                            "ffnet werden",
                            errno);
    }
    RefuseUnlessPlain(file.Get(), path);
    return file;
}

FileIdentity IdentityOf(int descriptor, const std::filesystem::path& path) {
    const struct stat status = StatusOf(descriptor, path);
    return {status.st_dev, status.st_ino};
}

SavedRecord ReadSavedRecord(int descriptor, const std::filesystem::path& path) {
    SavedRecord saved;
    saved.Identity = IdentityOf(descriptor, path);
    ReadFirstRecord(descriptor, path, saved.Record);
    return saved;
}

}  // namespace gandelor
