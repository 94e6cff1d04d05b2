#pragma once

#include <string>
#include <string_view>

namespace gandelor {

// SHA-256 of the bytes, in lower-case hex.
std::string Sha256Hex(std::string_view bytes);

}  // namespace gandelor
