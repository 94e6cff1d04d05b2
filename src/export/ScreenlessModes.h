#pragma once
// gandelor --export and --status: read the saved data files, write text to standard output and
// nothing to any file. Exit codes as GANDELKO's: 0 done (for --status: a project runs), 1 a
// project that no file has (for --status: nothing runs), 2 a data file missing, too short or
// unreadable, or the output failed, 3 the data file held by short holders for 30 seconds.

#include <chrono>
#include <filesystem>
#include <ostream>

#include "database/PackedStamp.h"
#include "database/ReadingLock.h"
#include "export/ExportRequest.h"
#include "platform/ExitCode.h"

namespace gandelor {

// No platform back end runs in these modes: a turn at the lock is a sleep of the thread.
void SleepFor(std::chrono::milliseconds time);

// dataFile is the data file's path.
ExitCode RunScreenlessMode(const ScreenlessRequest& request, const std::filesystem::path& dataFile,
                           std::ostream& out, std::ostream& err, PackedStamp now,
                           const LockPause& pause = SleepFor);

// The local clock now, packed.
PackedStamp LocalClockStamp();

}  // namespace gandelor
