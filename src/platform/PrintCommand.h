#pragma once
// A print job for a command ("|lp -o raw"): the command runs under /bin/sh with the job on its
// standard input and its own output discarded, so that it cannot spoil the screen.

#include <string>
#include <string_view>

#include "platform/PrintWatch.h"

namespace gandelor::platform {

// True when the command took the whole job and did not end with a status other than 0. A command
// that fails to take the job is ended (SIGTERM to its process group), so that half a job is not
// printed.
bool PipeToCommand(const std::string& command, std::string_view job, PrinterPatience patience,
                   const PrintWatch& watch);

// Collects the ends of the commands that ran on; for the program's idle moments.
void ReapPrintCommands();

}  // namespace gandelor::platform
