#pragma once
// How a run of either program ended, for the shell, batch file or crontab that started it.

namespace gandelor {

enum class ExitCode {
    Done = 0,             // carried out; for gandelor --status also: a project runs
    Refused = 1,          // a command or option refused with a message (--status: nothing runs),
                          // or no terminal to run the screen in; nothing is written
    FileProblem = 2,      // the data file is missing, too short, or cannot be read or written;
                          // or the settings file GANDELOR.toml cannot be read or is refused
    Locked = 3,           // the data file stayed busy beyond the patience; nothing is written
    InternalFailure = 4,  // a fault of the program or no memory left
    // The change is in the data file, but its folder could not be flushed to disk: a power cut
    // before the system writes it may still bring the old file back.
    NotFlushed = 5,
};

}  // namespace gandelor
