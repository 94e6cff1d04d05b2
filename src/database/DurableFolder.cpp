/*
 * Makes changes to a folder's names durable by flushing the folder that holds the name. Creating
 * and removing both change the name first and then pass its parent to SyncFolder; where the name
 * is already there or already gone, they return without a flush.
 */
#include "database/DurableFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "database/FileDescriptor.h"

namespace gandelor {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

std::filesystem::path FolderOf(const std::filesystem::path& name) {
    // A bare name has an empty parent path, which open would reject.
    return name.has_parent_path() ? name.parent_path() : std::filesystem::path(".");
}

void SyncFolder(const std::filesystem::path& folder, int onItsFileSystem) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Only a refused permission takes this way out, and only with a descriptor given; the default
    // of -1 lets the failed open be thrown below.
    if (!descriptor && errno == EACCES && onItsFileSystem >= 0) {
        if (::syncfs(onItsFileSystem) != 0) ThrowErrno("syncfs " + folder.string());
        return;
    }
    if (!descriptor) ThrowErrno("open " + folder.string());
    if (::fsync(descriptor.Get()) != 0) ThrowErrno("fsync " + folder.string());
}

void CreateFolderDurably(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0777) != 0) {
        if (errno == EEXIST) return;
        ThrowErrno("mkdir " + folder.string());
    }
    // The new name is an entry of the parent: for "a/b" it is "a" that has to be flushed.
    SyncFolder(FolderOf(folder));
}

void RemoveDurably(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) {
        if (errno == ENOENT) return;
        ThrowErrno("unlink " + file.string());
    }
    SyncFolder(FolderOf(file));
}

}  // namespace gandelor
