/*
 * Hands an open file to an owner and group with fchown and, after EPERM, tries the group alone, an
 * owner of -1 meaning no change.
 */
#include "files/FileShape.h"

#include <unistd.h>

#include <cerrno>

#include "files/SystemError.h"

namespace gandelor {

bool GiveOwnerAndGroup(int descriptor, uid_t owner, gid_t group,
                       const std::filesystem::path& path) {
    if (::fchown(descriptor, owner, group) == 0) return true;
    if (errno != EPERM) ThrowErrno("fchown", path);
    return ::fchown(descriptor, static_cast<uid_t>(-1), group) == 0;
}

}  // namespace gandelor
