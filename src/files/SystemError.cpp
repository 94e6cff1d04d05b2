#include "files/SystemError.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace gandelor {

void ThrowErrno(std::string_view what, const std::filesystem::path& path) {
    const int error = errno;
    std::string text(what);
    if (!path.empty()) text.append(" ").append(path.string());
    throw std::system_error(error, std::generic_category(), text);
}

}  // namespace gandelor
