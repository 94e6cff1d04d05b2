/*
 * Follows the symbolic links at the end of a name step by step, to learn whose they are.
 * OpenThroughOwnLinks walks them before opening and again after it, when LeadsThroughOwnLinksTo
 * compares the end of the walk with the opened file. Device and inode decide that, since a name
 * can come to mean another file in between.
 */
#include "files/OwnLinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <string>

namespace gandelor {

namespace {

// As many links as the system follows in one name; a longer chain does not open anyway.
constexpr int MaxLinks = 40;

bool OwnOrRoots(const struct stat& link) {
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}

}  // namespace

LinkEnd FollowLinks(const std::filesystem::path& name) {
    LinkEnd end;
    end.Name = name;
    for (int step = 0; step <= MaxLinks; ++step) {
        struct stat status {};
        if (::lstat(end.Name.c_str(), &status) != 0) {
            // A name that leads nowhere is no error: Exists stays false and Name tells where the
            // links end.
            if (errno != ENOENT && errno != ENOTDIR) end.Error = errno;
            return end;
        }
        if (!S_ISLNK(status.st_mode)) {
            end.Exists = true;
            end.Device = status.st_dev;
            end.Inode = status.st_ino;
            return end;
        }
        if (!OwnOrRoots(status)) {
            end = {};
            end.ForeignLink = true;
            return end;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(end.Name.c_str(), target.data(), target.size());
        if (length < 0) end.Error = errno;
        // A target that fills the buffer may have been cut short, which readlink does not report,
        // so it is not followed.
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return end;
        const std::filesystem::path next(std::string(target.data(), length));
        // A relative target counts from the link's own folder: /a/b leading to c gives /a/c.
        end.Name = next.is_absolute() ? next : end.Name.parent_path() / next;
    }
    end.Name.clear();
    end.Error = ELOOP;
    return end;
}

bool LeadsThroughOwnLinksTo(const std::filesystem::path& name, int descriptor) {
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) return false;
    const LinkEnd end = FollowLinks(name);
    return !end.ForeignLink && end.Exists && end.Device == opened.st_dev &&
           end.Inode == opened.st_ino;
}

FileDescriptor OpenThroughOwnLinks(const std::filesystem::path& name, int flags, mode_t mode) {
    if (FollowLinks(name).ForeignLink) return {};
    FileDescriptor file(::open(name.c_str(), flags, mode));
    // A link planted between the look and the opening.
    if (file && !LeadsThroughOwnLinksTo(name, file.Get())) return {};
    return file;
}

}  // namespace gandelor
