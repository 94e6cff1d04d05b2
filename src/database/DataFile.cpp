#include "database/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "database/ReplacementFile.h"
#include "platform/Platform.h"

namespace gandelor {

namespace {

// A lock held by another program is tried again for about a second in all.
constexpr int LockAttempts = 50;
constexpr int LockRetryMs = 20;

struct stat StatusOf(int descriptor, const std::filesystem::path& path) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw DataFileError(DataFileProblem::Unreadable, path, "kann nicht gelesen werden", errno);
    return status;
}

// After a rename another file may carry the name: the lock is worth something only while the
// name still leads to the locked file.
bool NameLeadsTo(const std::filesystem::path& path, const struct stat& locked) {
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
           named.st_ino == locked.st_ino;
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

// The file opened for reading and writing; none when it does not exist.
FileDescriptor OpenForUpdate(const std::filesystem::path& path) {
    FileDescriptor descriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!descriptor && errno != ENOENT)
        throw DataFileError(DataFileProblem::Unreadable, path,
                            "kann nicht ge\x94"
                            "ffnet werden",
                            errno);
    return descriptor;
}

// False while another program holds the lock.
bool TryLock(int descriptor, const std::filesystem::path& path) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK || errno == EINTR) return false;
    throw DataFileError(DataFileProblem::Unreadable, path, "kann nicht gesperrt werden", errno);
}

void ReadExactly(int descriptor, off_t offset, std::span<std::uint8_t> into,
                 const std::filesystem::path& path) {
    while (!into.empty()) {
        const ssize_t got = ::pread(descriptor, into.data(), into.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            throw DataFileError(DataFileProblem::Unreadable, path, "kann nicht gelesen werden",
                                errno);
        if (got == 0) throw DataFileError(DataFileProblem::TooShort, path, "ist zu kurz");
        into = into.subspan(static_cast<std::size_t>(got));
        offset += got;
    }
}

std::vector<std::uint8_t> BytesBehindRecord(int descriptor, const struct stat& status,
                                            const std::filesystem::path& path) {
    if (status.st_size <= static_cast<off_t>(RecordSize)) return {};
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(status.st_size) - RecordSize);
    ReadExactly(descriptor, RecordSize, tail, path);
    return tail;
}

// The file the name leads to, open and locked; none when the name leads nowhere. Another holder
// is waited for about a second before Locked is thrown.
FileDescriptor LockNamedFile(const std::filesystem::path& path) {
    for (int attempt = 1; attempt <= LockAttempts; ++attempt) {
        FileDescriptor descriptor = OpenForUpdate(path);
        if (!descriptor) return descriptor;
        if (!TryLock(descriptor.Get(), path)) {
            platform::Delay(LockRetryMs);
            continue;
        }
        // The holder may have put a new file in its place meanwhile.
        if (NameLeadsTo(path, StatusOf(descriptor.Get(), path))) return descriptor;
    }
    throw DataFileError(DataFileProblem::Locked, path, "wird von einem anderen Programm benutzt");
}

}  // namespace

DataFile::DataFile(std::filesystem::path path, WhenMissing whenMissing) : path_(std::move(path)) {
    descriptor_ = LockNamedFile(path_);
    if (descriptor_) return;
    if (whenMissing == WhenMissing::Fail)
        throw DataFileError(DataFileProblem::Missing, path_, "fehlt");
    CreateEmptyDataFile(path_);
    descriptor_ = LockNamedFile(path_);
    if (!descriptor_)  // a symbolic link that leads nowhere
        throw DataFileError(DataFileProblem::Unwritable, path_, "kann nicht angelegt werden",
                            ENOENT);
}

void DataFile::ReadRecord(TimeDatabase& database) const {
    const auto size = StatusOf(descriptor_.Get(), path_).st_size;
    if (size < static_cast<off_t>(RecordSize))
        throw DataFileError(DataFileProblem::TooShort, path_,
                            "ist zu kurz (" + std::to_string(size) + " statt " +
                                std::to_string(RecordSize) + " Bytes)");
    ReadExactly(descriptor_.Get(), 0, RecordBytes(database), path_);
}

void DataFile::WriteRecord(const TimeDatabase& database) {
    // The file may have been replaced, moved or removed while it was held. The record then
    // replaces whatever the name leads to now, once that file is locked in turn: a program at
    // work on it finishes first rather than put its own record over this one right after.
    if (!NameLeadsTo(path_, StatusOf(descriptor_.Get(), path_)))
        if (FileDescriptor named = LockNamedFile(path_)) descriptor_ = std::move(named);
    try {
        const std::filesystem::path target = std::filesystem::weakly_canonical(path_);
        const struct stat status = StatusOf(descriptor_.Get(), path_);
        const std::vector<std::uint8_t> tail = BytesBehindRecord(descriptor_.Get(), status, path_);
        ReplacementFile file(target);
        file.SetMode(status.st_mode & 07777);
        file.Append(RecordBytes(database));
        file.Append(tail);
        file.Sync();
        // Nobody else knows the new file yet, so its lock is free; taken before the rename, it
        // keeps the name locked without a gap.
        if (!TryLock(file.Descriptor(), path_))
            throw std::system_error(EWOULDBLOCK, std::generic_category(), "flock");
        file.ReplaceTarget();
        descriptor_ = file.Release();
        file.SyncDirectory();
    } catch (const std::system_error& failure) {
        throw DataFileError(DataFileProblem::Unwritable, path_, "kann nicht gespeichert werden",
                            failure.code().value());
    }
}

DataFile LoadOrCreateDatabase(TimeDatabase& database, const std::filesystem::path& path) {
    DataFile file(path, WhenMissing::Create);
    file.ReadRecord(database);
    return file;
}

DataFile LoadDatabase(TimeDatabase& database, const std::filesystem::path& path) {
    DataFile file(path, WhenMissing::Fail);
    file.ReadRecord(database);
    return file;
}

void SaveDatabase(DataFile& file, const TimeDatabase& database) {
    file.WriteRecord(database);
}

}  // namespace gandelor
