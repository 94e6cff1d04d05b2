#pragma once
// LPT1.PRN lies in the data file's folder, as the PC's kept to its directory. That folder may be
// shared with other users: the file is created no wider than the data file, and a symbolic link
// of another user's under its name is not followed. A printer named by the user may be anything
// the user chooses.

#include <sys/types.h>

#include <filesystem>

#include "platform/PrinterDevice.h"

namespace gandelor {

platform::PrintFile PrintFileBeside(const std::filesystem::path& dataFile, mode_t dataFileMode);

}  // namespace gandelor
