#pragma once
// The failures of the POSIX calls on files, as std::system_error: what() is the call and the path
// it was made on, then the cause.

#include <filesystem>
#include <string_view>

namespace gandelor {

// Throws for errno: "what path: cause", or "what: cause" without a path.
[[noreturn]] void ThrowErrno(std::string_view what, const std::filesystem::path& path = {});

}  // namespace gandelor
