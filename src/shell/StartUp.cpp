#include "shell/StartUp.h"

#include <string>

#include "database/DataFile.h"
#include "platform/Platform.h"
#include "platform/PrinterDevice.h"
#include "screen/Colours.h"
#include "screen/Messages.h"
#include "screen/Mouse.h"
#include "shell/MenuTable.h"
#include "shell/PrintFile.h"
#include "state/ProgramState.h"

namespace gandelor {

DataFile StartUp() {
    Program.OutputToPrinter = 0;
    Program.MouseButtons = MouseReset();
    DataFile file =
        LoadOrCreateDatabase(Program.Database, DataFilePath(), {.Wait = platform::Pause});
    platform::UsePrintFile(PrintFileBeside(file.Path(), file.Mode()));
    Program.MenuRow = FirstMenuRow;
    return file;
}

void SaveAndLeave(DataFile& file) {
    platform::ClearScreen();
    SaveDatabase(file, Program.Database);
    if (MousePresent()) MouseSoftReset();
}

bool EndProgram(DataFile& file) {
    try {
        SaveAndLeave(file);
        return true;
    } catch (const DataFileError& error) {
        // The record is in place; only its name may not yet be on disk. Staying would offer a
        // save that already happened.
        if (error.Problem() == DataFileProblem::NotFlushed) throw;
        SetColours(ColourSet::Black, ColourSet::LightCyan);
        WriteAt(2, 14, std::string(error.what()).substr(0, 78));
        // The line above names the whole path; the flash has room for the file's own name.
        FlashMessage(ColourSet::Blue, ColourSet::Yellow, 20, 12,
                     " Speichern fehlgeschlagen: " + file.Path().filename().string() + " ! ", 3000,
                     Beep::Yes);
        Program.MenuRow = LastMenuRow;
        return false;
    }
}

}  // namespace gandelor
