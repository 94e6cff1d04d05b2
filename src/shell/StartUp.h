#pragma once
// GANDELOR from its start to its end.

namespace gandelor {

// Sets up screen, keyboard, mouse and the program-wide values, and opens the data file as
// Program.File with its record read. Throws DataFileError when the file cannot be used.
void StartUp();

// After each command: a failed save is told as F10 tells it; the change stays in memory and is
// saved with the next command. A file opened for reading only takes no change: the record goes
// back to the file's, and the user is told that nothing changed.
void TellAfterCommand();

// Clears the screen, saves what is unsaved and returns the mouse driver to its defaults. Throws
// DataFileError when the save fails.
void SaveAndLeave();

// F10: SaveAndLeave. When the save fails the user is told, the data stay in memory and the menu
// returns to the F10 line: false. A save whose folder could not be flushed after the new record
// was put in place throws its DataFileError (NotFlushed): the program ends and says so.
bool EndProgram();

}  // namespace gandelor
