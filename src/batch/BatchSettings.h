#pragma once

#include <filesystem>
#include <optional>

#include "platform/ExitCode.h"

namespace gandelor {

// GANDELKO stamps nothing beside a settings file it cannot use: the fault is shown as its other
// messages are, and the run ends with the exit code returned. None when the settings can be used.
std::optional<ExitCode> RefusalOfSettings(const std::filesystem::path& dataFile);

}  // namespace gandelor
