#pragma once

#include <filesystem>

#include "batch/GandelkoCommand.h"
#include "database/DataFile.h"
#include "platform/ExitCode.h"

namespace gandelor {

// One run of GANDELKO: one command on the data file, which stays locked from reading to saving.
// Messages come after the save, so that no message pause holds the file from another program.
ExitCode RunGandelko(const GandelkoCommand& command,
                     const std::filesystem::path& dataFile = DataFileName);

}  // namespace gandelor
