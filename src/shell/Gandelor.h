#pragma once

#include "platform/ExitCode.h"

namespace gandelor {

// The title screen and one command from the menu: true once F10 has saved what was unsaved and
// ended the program.
bool MenuTurn();

// The whole run of GANDELOR on the installed back end: start-up, then menu turns until F10 has
// saved the data, or until the back end is asked to end from outside, which saves them too.
// Returns the exit code. A data file that cannot be used at the start, or not saved when the
// end is requested from outside, throws DataFileError.
ExitCode RunGandelor();

}  // namespace gandelor
