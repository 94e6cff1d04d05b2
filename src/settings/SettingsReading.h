#pragma once

#include <filesystem>
#include <string_view>

#include "settings/Settings.h"

namespace gandelor {

// The settings a GANDELOR.toml text sets, the rest at their start values; `file` names it in
// messages. A text that is no TOML, or names a section, key or value the tables do not know,
// throws SettingsError for its first such line.
Settings SettingsOfText(std::string_view text, const std::filesystem::path& file);

}  // namespace gandelor
