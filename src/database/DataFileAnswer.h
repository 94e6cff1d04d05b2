#pragma once
// What a program answers to a failure of the data file: one line and the exit code. GANDELKO
// tells it through its console in code page 437; gandelor on standard error in UTF-8. The
// wordings differ where each program has always worded them its own way.

#include <filesystem>
#include <string>

#include "database/DataFileError.h"
#include "platform/ExitCode.h"

namespace gandelor {

// Who meets the failure: GANDELKO, or gandelor in one of its modes.
enum class Teller {
    Gandelko,
    Archive,     // gandelor --archive
    Screenless,  // gandelor --export and --status
    Screen,      // gandelor on its screen
};

struct DataFileAnswer {
    std::string Message;  // without the line's end
    ExitCode Exit;
};

// dataFile is the data file's path as the program names it.
DataFileAnswer AnswerTo(const DataFileError& failure, const std::filesystem::path& dataFile,
                        Teller teller);

}  // namespace gandelor
