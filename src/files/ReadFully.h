#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

namespace gandelor {

// Reads from `offset` until `into` is full or the file ends, through interruptions and short
// reads; the number of bytes read. A failure throws std::system_error naming `path`.
std::size_t ReadFully(int descriptor, off_t offset, std::span<std::uint8_t> into,
                      const std::filesystem::path& path);

}  // namespace gandelor
