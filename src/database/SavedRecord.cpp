#include "database/SavedRecord.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "database/DataFile.h"
#include "database/DataFileError.h"

namespace gandelor {

namespace {

constexpr std::string_view ReadFailure = "kann nicht gelesen werden";

struct stat StatusOf(int descriptor, const std::filesystem::path& path) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw DataFileError(DataFileProblem::Unreadable, path, ReadFailure, errno);
    return status;
}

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
    saved.HeldByGandelor = MarkedByGandelor(descriptor);
    const auto bytes = RecordBytes(saved.Record);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t read =
            ::pread(descriptor, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) throw DataFileError(DataFileProblem::Unreadable, path, ReadFailure, errno);
        if (read == 0)
            throw DataFileError(DataFileProblem::TooShort, path,
                                "ist zu kurz (" + std::to_string(got) + " statt " +
                                    std::to_string(RecordSize) + " Bytes)");
        got += static_cast<std::size_t>(read);
    }
    return saved;
}

}  // namespace gandelor
