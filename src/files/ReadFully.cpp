/*
 * Fills a buffer from a file with repeated pread calls, which leave the descriptor's own position
 * alone.
 */
#include "files/ReadFully.h"

#include <unistd.h>

#include <cerrno>

#include "files/SystemError.h"

namespace gandelor {

std::size_t ReadFully(int descriptor, off_t offset, std::span<std::uint8_t> into,
                      const std::filesystem::path& path) {
    std::size_t got = 0;
    while (got < into.size()) {
        // After 60 of 100 bytes, the next call asks for 40 at offset + 60.
        const ssize_t read = ::pread(descriptor, into.data() + got, into.size() - got,
                                     offset + static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) ThrowErrno("read", path);
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    return got;
}

}  // namespace gandelor
