#pragma once
// gandelor --export, --status and --summary: read the saved data files, write text to standard
// output and nothing to any file. Exit codes as GANDELKO's: 0 done (for --status: a project
// runs), 1 a project that no file has (for --status: nothing runs), 2 a data file missing, too
// short or unreadable, or the output failed, 3 the data file held by short holders for 30
// seconds.

#include <filesystem>
#include <ostream>

#include "database/LockPatience.h"
#include "database/PackedStamp.h"
#include "export/ExportRequest.h"
#include "platform/ExitCode.h"
#include "settings/Settings.h"

namespace gandelor {

// dataFile is the data file's path, settings those beside it.
ExitCode RunScreenlessMode(const ScreenlessRequest& request, const std::filesystem::path& dataFile,
                           const Settings& settings, std::ostream& out, std::ostream& err,
                           PackedStamp now, const LockPatience& patience = {});

}  // namespace gandelor
