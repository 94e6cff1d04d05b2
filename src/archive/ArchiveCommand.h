#pragma once
// gandelor --archive: the billed blocks into an archive file, told in German, without a screen.

#include <filesystem>
#include <ostream>

#include "database/PackedStamp.h"
#include "platform/ExitCode.h"

namespace gandelor {

// The archive file is named by `now`. One line per project that changed on `out`, none when
// nothing was billed; failures on `err`. The exit code, as GANDELKO's:
// 0 done (also with nothing to archive), 2 the data file is missing or unusable, the archive
// folder is refused or could not be written (nothing archived), or the lines could not be
// written (the run is done), 3 the data file is in use, 5 archived but the data file's folder
// could not be flushed.
ExitCode RunArchiveCommand(const std::filesystem::path& dataFile, std::ostream& out,
                           std::ostream& err, PackedStamp now);

}  // namespace gandelor
