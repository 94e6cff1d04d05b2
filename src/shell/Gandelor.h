#pragma once

namespace gandelor {

// The whole run of GANDELOR on the installed back end: start-up, then title screen and menu
// until F10 has saved the data. Returns the exit code; a data file that cannot be used at start
// throws DataFileError.
int RunGandelor();

}  // namespace gandelor
