/*
 * Follows a file name link by link and tells which file it ends at, stopping at a link owned by
 * neither the effective user nor root. The result can then be compared with a file already open.
 */
#include "platform/OwnLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>

namespace gandelor::platform {

namespace {

// As many links as the system follows in one name; a longer chain does not open anyway.
constexpr int MaxLinks = 40;

bool OwnOrRoots(const struct stat& link) {
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}

}  // namespace

LinkEnd FollowLinks(const std::filesystem::path& name) {
    std::filesystem::path current = name;
    // Counts from 0 to MaxLinks inclusive: 40 links and then the file they lead to.
    for (int step = 0; step <= MaxLinks; ++step) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) return {};
        if (!S_ISLNK(status.st_mode)) return {false, true, status.st_dev, status.st_ino};
        if (!OwnOrRoots(status)) return {.ForeignLink = true};
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        // readlink cuts a long target without an error and adds no final NUL, so a full buffer
        // counts as failure and the length is passed on explicitly.
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return {};
        const std::filesystem::path next(std::string(target.data(), length));
        // A relative target starts at the link's own folder: /a/b/link to ../c becomes /a/b/../c.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return {};
}

// Device and inode together identify a file, so a name that has come to lead elsewhere since the
// descriptor was opened gives false.
bool LeadsThroughOwnLinksTo(const std::filesystem::path& name, int descriptor) {
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) return false;
    const LinkEnd end = FollowLinks(name);
    return !end.ForeignLink && end.Exists && end.Device == opened.st_dev &&
           end.Inode == opened.st_ino;
}

}  // namespace gandelor::platform
