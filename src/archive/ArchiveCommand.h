#pragma once
// gandelor --archive: the billed blocks into an archive file, told in German, without a screen.

#include <filesystem>
#include <ostream>

namespace gandelor {

// One line per project that changed on `out`, failures on `err`. The exit code is GANDELKO's:
// 0 done (also with nothing to archive), 2 the data file is missing or unusable or the archive
// could not be written, 3 the data file is in use.
int RunArchiveCommand(const std::filesystem::path& dataFile, std::ostream& out, std::ostream& err);

}  // namespace gandelor
