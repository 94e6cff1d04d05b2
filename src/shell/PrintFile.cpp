#include "shell/PrintFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "files/OwnLinks.h"

namespace gandelor {

platform::PrintFile PrintFileBeside(const std::filesystem::path& dataFile, mode_t dataFileMode) {
    // The owner may print again to the file printed to before, also beside an archive file,
    // which has no write bits.
    const mode_t mode = (dataFileMode | S_IWUSR) & 0666;
    return {(dataFile.parent_path() / platform::PrintFileName).string(),
            [mode](const std::string& name) {
                // Not blocking, so that a FIFO without a reader cannot hold the program.
                return OpenThroughOwnLinks(
                           name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, mode)
                    .Release();
            }};
}

}  // namespace gandelor
