#include "database/ReadingLock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "database/DataFileError.h"
#include "database/RecordReading.h"

namespace gandelor {

namespace {

// False while another program holds the lock.
bool TryLockShared(int descriptor, const std::filesystem::path& path) {
    if (::flock(descriptor, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK || errno == EINTR) return false;
    throw DataFileError(DataFileProblem::Unreadable, path, "kann nicht gesperrt werden", errno);
}

// A save renames a new file over the old one: the lock is worth something only while the name
// still leads to the locked file.
bool NameLeadsTo(const std::filesystem::path& path, const FileIdentity& locked) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return false;
        throw DataFileError(DataFileProblem::Unreadable, path, ReadFailure, errno);
    }
    return FileIdentity{status.st_dev, status.st_ino} == locked;
}

FileDescriptor OpenNamed(const std::filesystem::path& path) {
    FileDescriptor file = OpenSavedFile(path);
    if (!file) throw DataFileError(DataFileProblem::Missing, path, "fehlt");
    return file;
}

}  // namespace

ReadingLock::ReadingLock(const std::filesystem::path& path, const LockPatience& patience)
    : descriptor_(OpenNamed(path)) {
    // A new open counts as a turn: a name that never leads to the file it opens ends as Busy.
    for (LockTurns turns(patience, path);;) {
        if (TryLockShared(descriptor_.Get(), path)) {
            if (NameLeadsTo(path, IdentityOf(descriptor_.Get(), path))) break;
            turns.TakeAtOnce();
            descriptor_ = OpenNamed(path);  // the file that carries the name now
            continue;
        }
        turns.Wait();
    }
    saved_ = ReadSavedRecord(descriptor_.Get(), path);
}

}  // namespace gandelor
