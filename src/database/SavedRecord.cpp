#include "database/SavedRecord.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "database/DataFileError.h"
#include "database/FileDescriptor.h"

namespace gandelor {

namespace {

// Whether a holder of the lock is there, asked with a shared lock that is given back at once;
// a writer that meets it retries as it does for any short holder.
bool HeldByAnother(int descriptor) {
    if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    ::flock(descriptor, LOCK_UN);
    return false;
}

}  // namespace

SavedRecord ReadSavedRecord(const std::filesystem::path& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT) throw DataFileError(DataFileProblem::Missing, path, "fehlt");
        throw DataFileError(DataFileProblem::Unreadable, path,
                            "kann nicht ge\x94"
                            "ffnet werden",
                            errno);
    }
    SavedRecord saved;
    saved.InUse = HeldByAnother(file.Get());
    const auto bytes = RecordBytes(saved.Record);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0)
            throw DataFileError(DataFileProblem::Unreadable, path, "kann nicht gelesen werden",
                                errno);
        if (read == 0)
            throw DataFileError(DataFileProblem::TooShort, path,
                                "ist zu kurz (" + std::to_string(got) + " statt " +
                                    std::to_string(RecordSize) + " Bytes)");
        got += static_cast<std::size_t>(read);
    }
    return saved;
}

}  // namespace gandelor
