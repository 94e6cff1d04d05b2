#include "shell/StartUp.h"

#include <algorithm>
#include <string>
#include <utility>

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

namespace {

void TellFailedSave(const RecordSaver& saver, const DataFileError& error) {
    platform::ClearScreen();
    SetColours(ColourSet::Black, ColourSet::LightCyan);
    WriteAt(2, 14, std::string(error.what()).substr(0, 78));
    // The line above names the whole path; the flash has room for the file's own name.
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, 20, 12,
                 " Speichern fehlgeschlagen: " + saver.File().Path().filename().string() + " ! ",
                 3000, Beep::Yes);
}

// A file that may only be read keeps what it holds; the user learns that the command did not
// count.
void TellReadOnly(const RecordSaver& saver) {
    platform::ClearScreen();
    // Appended, not " " + name: g++ 12 warns falsely of overlapping copies then.
    std::string text = " ";
    text += saver.File().Path().filename().string();
    text += " ist schreibgesch\x81tzt: nichts ge\x84ndert ! ";
    // A long archive name moves the flash left rather than off the screen.
    const int column = std::max(1, std::min(20, 81 - static_cast<int>(text.size())));
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, column, 12, text, 3000, Beep::Yes);
}

}  // namespace

RecordSaver StartUp() {
    Program.OutputToPrinter = 0;
    Program.MouseButtons = MouseReset();
    DataFile file =
        LoadOrCreateDatabase(Program.Database, DataFilePath(), {.Wait = platform::Pause});
    platform::UsePrintFile(PrintFileBeside(file.Path(), file.Mode()));
    Program.MenuRow = FirstMenuRow;
    return RecordSaver(std::move(file), Program.Database);
}

void SaveAfterCommand(RecordSaver& saver) {
    if (saver.File().ReadOnly()) {
        if (saver.TakeBackChanges(Program.Database)) TellReadOnly(saver);
        return;
    }
    try {
        saver.SaveChanges(Program.Database);
    } catch (const DataFileError& error) {
        // A record that is in place but whose folder flush failed is told too: the disk is
        // failing, and the user had better know before the next power cut.
        TellFailedSave(saver, error);
    }
}

void SaveAndLeave(RecordSaver& saver) {
    platform::ClearScreen();
    saver.SaveChanges(Program.Database);
    if (MousePresent()) MouseSoftReset();
}

bool EndProgram(RecordSaver& saver) {
    try {
        SaveAndLeave(saver);
        return true;
    } catch (const DataFileError& error) {
        // The record is in place; only its name may not yet be on disk. Staying would offer a
        // save that already happened.
        if (error.Problem() == DataFileProblem::NotFlushed) throw;
        TellFailedSave(saver, error);
        Program.MenuRow = LastMenuRow;
        return false;
    }
}

}  // namespace gandelor
