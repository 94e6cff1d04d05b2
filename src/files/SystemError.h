#pragma once
// The failures of the POSIX calls on files, as std::system_error: what() is the call and the path
// it was made on, then the cause.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace gandelor {

// Throws for errno: "what path: cause", or "what: cause" without a path.
[[noreturn]] void ThrowErrno(std::string_view what, const std::filesystem::path& path = {});

// The cause of a failed call as the user reads it: German, in code page 437. A value these
// programs do not expect to meet keeps strerror's words.
std::string ErrorCause(int error);

// A failure's what() with `cause` for the cause it names: "lstat GANDELOR-Archiv: Keine
// Berechtigung" for "lstat GANDELOR-Archiv: Permission denied".
std::string WithCause(const std::system_error& failure, std::string_view cause);

}  // namespace gandelor
