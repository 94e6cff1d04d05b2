#include "database/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "database/RecordReading.h"
#include "files/DurableFolder.h"
#include "files/OwnLinks.h"
#include "files/ReplacementFile.h"
#include "files/TailCopy.h"

namespace gandelor {

namespace {

constexpr std::string_view ForeignLinkText =
    "ist ein symbolischer Verweis eines anderen Benutzers und wird nicht benutzt";

LinkEnd FollowOwnLinks(const std::filesystem::path& path) {
    const LinkEnd end = FollowLinks(path);
    if (end.ForeignLink) throw DataFileError(DataFileProblem::Unreadable, path, ForeignLinkText);
    // Not knowing where the name leads is a failure of its own, not a file that moved.
    if (end.Error != 0)
        throw DataFileError(DataFileProblem::Unreadable, path, ReadFailure, end.Error);
    return end;
}

// After a rename another file may carry the name: the lock is worth something only while the
// name still leads to the locked file.
bool NameLeadsTo(const std::filesystem::path& path, int locked) {
    const LinkEnd end = FollowOwnLinks(path);
    const struct stat opened = StatusOf(locked, path);
    return end.Exists && end.Device == opened.st_dev && end.Inode == opened.st_ino;
}

void CreateEmptyDataFile(const std::filesystem::path& path) {
    TimeDatabase empty{};
    empty.PrinterFlag = 1;
    try {
        ReplacementFile file(path);
        file.SetMode(NewFileMode());
        file.Append(RecordBytes(empty));
        file.Sync();
        file.PlaceUnlessTargetExists();
    } catch (const std::system_error& failure) {
        throw DataFileError(DataFileProblem::Unwritable, path, "kann nicht angelegt werden",
                            failure.code().value());
    }
}

// Whether a failed open for writing means the file may only be read: no write permission, or a
// file system mounted read-only.
bool WriteRefused(int error) {
    return error == EACCES || error == EROFS;
}

// The file opened for reading and writing, or for reading only where it may not be written and
// the caller allows that; none when it does not exist.
FileDescriptor OpenForUpdate(const std::filesystem::path& path, WhenUnwritable whenUnwritable) {
    FollowOwnLinks(path);
    FileDescriptor descriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!descriptor && whenUnwritable == WhenUnwritable::OpenForReading && WriteRefused(errno))
        descriptor = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor && errno != ENOENT)
        throw DataFileError(DataFileProblem::Unreadable, path,
                            "kann nicht ge\x94"
                            "ffnet werden",
                            errno);
    return descriptor;
}

bool OpenForReadingOnly(int descriptor) {
    return (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDONLY;
}

// False while another program holds the lock.
bool TryLock(int descriptor, const std::filesystem::path& path) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK || errno == EINTR) return false;
    throw DataFileError(DataFileProblem::Unreadable, path, "kann nicht gesperrt werden", errno);
}

// The file the name leads to, open and locked; none when the name leads nowhere.
FileDescriptor LockNamedFile(const std::filesystem::path& path, WhenUnwritable whenUnwritable,
                             const LockPatience& patience) {
    for (LockTurns turns(patience, path);; turns.Wait()) {
        FileDescriptor descriptor = OpenForUpdate(path, whenUnwritable);
        if (!descriptor) return descriptor;
        // The holder may have put a new file in its place meanwhile.
        if (TryLock(descriptor.Get(), path) && NameLeadsTo(path, descriptor.Get()))
            return descriptor;
    }
}

// The directory of the file the name leads to, where its saves write.
std::filesystem::path SaveTarget(const std::filesystem::path& path) {
    std::error_code failure;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, failure);
    return failure ? path : target;
}

// A file made read-only while it was held stays as it is, as it would be refused at start.
void RefuseIfReadOnly(const std::filesystem::path& path) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return;
    throw DataFileError(DataFileProblem::Unwritable, path,
                        "ist schreibgesch\x81tzt und wird nicht ersetzt", errno);
}

// The new file keeps the old one's owner and group. Where only root could keep the owner, the
// group is kept and must give the old owner the rights the owner had.
void KeepOwnerAndGroup(ReplacementFile& file, const struct stat& old,
                       const std::filesystem::path& path) {
    const mode_t ownerRights = (old.st_mode >> 6) & 07;
    const mode_t groupRights = (old.st_mode >> 3) & 07;
    if (file.TakeOwnerAndGroup(old) && (StatusOf(file.Descriptor(), path).st_uid == old.st_uid ||
                                        (ownerRights & ~groupRights) == 0))
        return;
    throw DataFileError(DataFileProblem::Unwritable, path,
                        "kann nicht gespeichert werden: Besitzer/Gruppe gingen verloren");
}

void PutInPlace(ReplacementFile& file, const std::filesystem::path& path) {
    try {
        file.ReplaceTarget();
    } catch (const std::system_error& failure) {
        // A folder with the sticky bit lets only the owner replace the file.
        if (failure.code().value() != EPERM) throw;
        throw DataFileError(DataFileProblem::Unwritable, path,
                            "kann nicht gespeichert werden: nur ihr Besitzer darf sie ersetzen");
    }
}

}  // namespace

std::filesystem::path DataFilePath() {
    const char* named = std::getenv("GANDELOR_DATA");
    if (named == nullptr || *named == '\0') return std::filesystem::path(DataFileName);
    return named;
}

DataFile::DataFile(std::filesystem::path path, WhenMissing whenMissing,
                   WhenUnwritable whenUnwritable, LockPatience patience)
    : path_(std::move(path)), whenUnwritable_(whenUnwritable), patience_(std::move(patience)) {
    descriptor_ = LockNamedFile(path_, whenUnwritable_, patience_);
    if (!descriptor_) {
        if (whenMissing == WhenMissing::Fail)
            throw DataFileError(DataFileProblem::Missing, path_, "fehlt");
        CreateEmptyDataFile(path_);
        descriptor_ = LockNamedFile(path_, whenUnwritable_, patience_);
        if (!descriptor_)  // a symbolic link that leads nowhere
            throw DataFileError(DataFileProblem::Unwritable, path_, "kann nicht angelegt werden",
                                ENOENT);
    }
    RemoveLeftovers(SaveTarget(path_));
}

void DataFile::ReadRecord(TimeDatabase& database) const {
    // Told by the size: a FIFO under the name holds no bytes to read.
    const auto size = StatusOf(descriptor_.Get(), path_).st_size;
    if (size < static_cast<off_t>(RecordSize)) ThrowTooShort(path_, static_cast<std::size_t>(size));
    ReadFirstRecord(descriptor_.Get(), path_, database);
}

void DataFile::WriteRecord(const TimeDatabase& database) {
    // The file may have been replaced, moved or removed while it was held. The record then
    // replaces whatever the name leads to now, once that file is locked in turn: a program at
    // work on it finishes first rather than put its own record over this one right after.
    if (!NameLeadsTo(path_, descriptor_.Get()))
        if (FileDescriptor named = LockNamedFile(path_, whenUnwritable_, patience_))
            descriptor_ = std::move(named);
    RefuseIfReadOnly(path_);
    const std::filesystem::path target = SaveTarget(path_);
    try {
        const struct stat status = StatusOf(descriptor_.Get(), path_);
        ReplacementFile file(target);
        // Ownership first: a change of owner or group clears the set-id bits of the mode.
        KeepOwnerAndGroup(file, status, path_);
        file.SetMode(status.st_mode & 07777);
        file.Append(RecordBytes(database));
        if (status.st_size > static_cast<off_t>(RecordSize))
            CopyTail(descriptor_.Get(), file.Descriptor(), RecordSize, status.st_size);
        file.Sync();
        // Nobody else knows the new file yet, so its lock is free; taken before the rename, it
        // keeps the name locked without a gap.
        if (!TryLock(file.Descriptor(), path_))
            throw std::system_error(EWOULDBLOCK, std::generic_category(), "flock");
        PutInPlace(file, path_);
        descriptor_ = file.Release();
    } catch (const std::system_error& failure) {
        throw DataFileError(DataFileProblem::Unwritable, path_, "kann nicht gespeichert werden",
                            failure.code().value());
    }
    // The new record is in place from the rename on; what can still fail is only that its name
    // lasts a power cut, and a caller must not take that for a save that did not happen.
    try {
        SyncFolder(FolderOf(target), descriptor_.Get());
    } catch (const std::system_error& failure) {
        throw DataFileError(DataFileProblem::NotFlushed, path_,
                            "ist gespeichert, aber nicht sicher auf der Platte",
                            failure.code().value());
    }
}

bool DataFile::ReadOnly() const {
    return OpenForReadingOnly(descriptor_.Get());
}

bool DataFile::StillNamed() const {
    try {
        return NameLeadsTo(path_, descriptor_.Get());
    } catch (const DataFileError&) {
        return false;
    }
}

mode_t DataFile::Mode() const {
    return StatusOf(descriptor_.Get(), path_).st_mode & 0777;
}

DataFile LoadOrCreateDatabase(TimeDatabase& database, const std::filesystem::path& path,
                              LockPatience patience) {
    DataFile file(path, WhenMissing::Create, WhenUnwritable::OpenForReading, std::move(patience));
    file.ReadRecord(database);
    return file;
}

DataFile LoadDatabase(TimeDatabase& database, const std::filesystem::path& path,
                      LockPatience patience) {
    DataFile file(path, WhenMissing::Fail, WhenUnwritable::Refuse, std::move(patience));
    file.ReadRecord(database);
    return file;
}

void SaveDatabase(DataFile& file, const TimeDatabase& database) {
    file.WriteRecord(database);
}

}  // namespace gandelor
