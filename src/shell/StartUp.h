#pragma once
// GANDELOR from its start to its end.

#include "shell/RecordSaver.h"

namespace gandelor {

// Sets up screen, keyboard, mouse and the program-wide values, and loads the data file, which
// stays locked until the returned saver goes. Throws DataFileError when the file cannot be used.
RecordSaver StartUp();

// After each command: saves the record if the command changed it, so that a crash loses no
// finished command. A failed save is told as F10 tells it and tried again after the next
// command; the data stay in memory. A file opened for reading only takes no save: a changed
// record goes back to the file's, and the user is told that nothing changed.
void SaveAfterCommand(RecordSaver& saver);

// Clears the screen, saves what is unsaved and returns the mouse driver to its defaults. Throws
// DataFileError when the save fails.
void SaveAndLeave(RecordSaver& saver);

// F10: SaveAndLeave. When the save fails the user is told, the data stay in memory and the menu
// returns to the F10 line: false. A save whose folder could not be flushed after the new record
// was put in place throws its DataFileError (NotFlushed): the program ends and says so.
bool EndProgram(RecordSaver& saver);

}  // namespace gandelor
