#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "database/DataFile.h"
#include "platform/ExitCode.h"

namespace gandelor {

// One run of GANDELKO with its command-line parameters (without the program name): one command
// on the data file, which stays locked from reading to saving. Messages come after the save, so
// that no message pause holds the file from another program.
ExitCode RunGandelko(std::span<const std::string_view> parameters,
                     const std::filesystem::path& dataFile = DataFileName);

}  // namespace gandelor
