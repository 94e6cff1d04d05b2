#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "database/DataFile.h"
#include "platform/InternalFailure.h"

namespace gandelor {

// How a run of GANDELKO ended, for the calling batch file.
enum class ExitCode {
    Done = 0,         // the command was carried out (also the usage screen, I and K)
    Refused = 1,      // the command was refused with a message; the file is not written
    FileProblem = 2,  // the data file is missing, too short, or cannot be read or written
    Locked = 3,       // GANDELOR runs on the data file, or it stayed busy; nothing was written
    InternalFailure = platform::InternalFailureExit,  // a fault of the program or no memory left
    // The change is in the data file, but its folder could not be flushed to disk: a power cut
    // before the system writes it may still bring the old file back.
    NotFlushed = 5,
};

// One run of GANDELKO with its command-line parameters (without the program name): one command
// on the data file, which stays locked from reading to saving. Messages come after the save, so
// that no message pause holds the file from another program.
ExitCode RunGandelko(std::span<const std::string_view> parameters,
                     const std::filesystem::path& dataFile = DataFileName);

}  // namespace gandelor
