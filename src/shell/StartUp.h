#pragma once
// GANDELOR from its start to its end.

#include "database/DataFile.h"

namespace gandelor {

// Sets up screen, keyboard, mouse and the program-wide values, and loads the data file, which
// stays locked until the returned handle goes. Throws DataFileError when the file cannot be used.
DataFile StartUp();

// Clears the screen, saves the record and returns the mouse driver to its defaults. Throws
// DataFileError when the save fails.
void SaveAndLeave(DataFile& file);

// F10: SaveAndLeave. When the save fails the user is told, the data stay in memory and the menu
// returns to the F10 line: false. A save whose folder could not be flushed after the new record
// was put in place throws its DataFileError (NotFlushed): the program ends and says so.
bool EndProgram(DataFile& file);

}  // namespace gandelor
