#include "shell/PrintFile.h"

#include <fcntl.h>

#include "files/OwnLinks.h"

namespace gandelor {

platform::PrintFile PrintFileBeside(const std::filesystem::path& dataFile, mode_t dataFileMode) {
    const mode_t mode = dataFileMode & 0666;
    return {(dataFile.parent_path() / platform::PrintFileName).string(),
            [mode](const std::string& name) {
                // Not blocking, so that a FIFO without a reader cannot hold the program.
                return OpenThroughOwnLinks(
                           name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, mode)
                    .Release();
            }};
}

}  // namespace gandelor
