#pragma once
// The release this build is, as the title screen and `gandelor --version` show it.

#include <string_view>

namespace gandelor {

inline constexpr std::string_view ReleaseVersion = "1.0";
inline constexpr std::string_view ReleaseDate = "22.12.2026";

}  // namespace gandelor
