#pragma once
// What a new file or folder takes over from the file it belongs to, so that whoever may use that
// file may use it too.

#include <sys/types.h>

#include <filesystem>

namespace gandelor {

struct FileShape {
    uid_t Owner = 0;
    gid_t Group = 0;
    mode_t Mode = 0;  // given exactly, whatever the umask
};

// Gives the open file the owner and group; where the giver may not give the owner away (only
// root may), the group alone. False when not even the group could be given. Other failures throw
// std::system_error naming `path`.
bool GiveOwnerAndGroup(int descriptor, uid_t owner, gid_t group, const std::filesystem::path& path);

}  // namespace gandelor
