/*
 * Makes and removes names so that the change is on disk before the call returns. Flushing a file
 * does not cover its entry in the folder, so the folder is flushed too. Creating and removing both
 * end in SyncFolder, handing it a descriptor of their own in case the folder may not be read.
 */
#include "files/DurableFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/FileDescriptor.h"
#include "files/SystemError.h"

namespace gandelor {

std::filesystem::path FolderOf(const std::filesystem::path& name) {
    return name.has_parent_path() ? name.parent_path() : std::filesystem::path(".");
}

void SyncFolder(const std::filesystem::path& folder, int onItsFileSystem) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor && errno == EACCES && onItsFileSystem >= 0) {
        if (::syncfs(onItsFileSystem) != 0) ThrowErrno("syncfs", folder);
        return;
    }
    if (!descriptor) ThrowErrno("open", folder);
    if (::fsync(descriptor.Get()) != 0) ThrowErrno("fsync", folder);
}

bool CreateFolderDurably(const std::filesystem::path& folder, const FileShape& shape) {
    if (::mkdir(folder.c_str(), S_IRWXU) != 0) {
        if (errno == EEXIST) return false;
        ThrowErrno("mkdir", folder);
    }
    const FileDescriptor created(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!created) ThrowErrno("open", folder);
    // Ownership first: a change of owner or group may clear bits of the mode.
    GiveOwnerAndGroup(created.Get(), shape.Owner, shape.Group, folder);
    if (::fchmod(created.Get(), shape.Mode) != 0) ThrowErrno("fchmod", folder);
    // The folder's own flush keeps its owner and mode, the parent's its name.
    if (::fsync(created.Get()) != 0) ThrowErrno("fsync", folder);
    SyncFolder(FolderOf(folder), created.Get());
    return true;
}

void RemoveDurably(const std::filesystem::path& file) {
    // Must come before the unlink, after which the name no longer leads to the file. If it fails,
    // SyncFolder gets -1 and has no way round an unreadable folder. O_NONBLOCK keeps a FIFO from
    // waiting for a writer.
    const FileDescriptor onItsFileSystem(
        ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (::unlink(file.c_str()) != 0) {
        if (errno == ENOENT) return;
        ThrowErrno("unlink", file);
    }
    SyncFolder(FolderOf(file), onItsFileSystem.Get());
}

}  // namespace gandelor
