/*
 * Opens the default printer file for appending, with a check of the links on its path both before
 * and after open().
 */
#include "platform/PrinterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/OwnLinks.h"

namespace gandelor::platform {

namespace {
mode_t defaultFileMode = S_IRUSR | S_IWUSR;
}  // namespace

void SetDefaultPrinterFileMode(mode_t mode) {
    // Keeps only the read and write bits: 0755 becomes 0644. The umask can still narrow the mode
    // at creation.
    defaultFileMode = mode & 0666;
}

int OpenDefaultPrinterFile(const std::string& path) {
    if (FollowLinks(path).ForeignLink) return -1;
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, defaultFileMode);
    // A link planted between the look and the opening.
    if (descriptor >= 0 && !LeadsThroughOwnLinksTo(path, descriptor)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace gandelor::platform
