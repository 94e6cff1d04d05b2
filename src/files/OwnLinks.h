#pragma once
// In a shared folder another user may plant a symbolic link under a name the programs write to,
// leading to a file of the user who runs them. Such a link is followed only when it belongs to
// that user or to root.

#include <sys/types.h>

#include <filesystem>

#include "files/FileDescriptor.h"

namespace gandelor {

// Where a name leads through the symbolic links at its end, as opening it follows them.
struct LinkEnd {
    bool ForeignLink = false;  // a link on the way belongs to another user: not followed
    bool Exists = false;       // the name leads to a file, not nowhere
    dev_t Device = 0;
    ino_t Inode = 0;
    // The name the links end in (the name itself when it is no link); empty for a foreign link.
    std::filesystem::path Name;
    // Set when a name on the way could not be looked at (other than for not existing).
    int Error = 0;
};

LinkEnd FollowLinks(const std::filesystem::path& name);

// Whether the name leads, through links of the user's own only, to the open file: checked after
// opening, so that a link put in place meanwhile is not taken for the file that was checked.
bool LeadsThroughOwnLinksTo(const std::filesystem::path& name, int descriptor);

// The name opened with `flags` (and `mode` for a file it creates), through links of the user's own
// only; none where it cannot be opened or another user's link is on the way.
FileDescriptor OpenThroughOwnLinks(const std::filesystem::path& name, int flags, mode_t mode);

}  // namespace gandelor
