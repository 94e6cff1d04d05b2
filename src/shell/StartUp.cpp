#include "shell/StartUp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "database/DataFile.h"
#include "database/LockPatience.h"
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

void TellFailedSave(const DataFileError& error) {
    platform::ClearScreen();
    SetColours(ColourSet::Black, ColourSet::LightCyan);
    WriteAt(2, 14, std::string(error.what()).substr(0, 78));
    // The line above names the whole path; the flash has room for the file's own name.
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, 20, 12,
                 " Speichern fehlgeschlagen: " + Program.File->Path().filename().string() + " ! ",
                 3000, Beep::Yes);
}

// A file that may only be read keeps what it holds; the user learns that the command did not
// count.
void TellReadOnly() {
    platform::ClearScreen();
    // Appended, not " " + name: g++ 12 warns falsely of overlapping copies then.
    std::string text = " ";
    text += Program.File->Path().filename().string();
    text += " ist schreibgesch\x81tzt: nichts ge\x84ndert ! ";
    // A long archive name moves the flash left rather than off the screen.
    const int column = std::max(1, std::min(20, 81 - static_cast<int>(text.size())));
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, column, 12, text, 3000, Beep::Yes);
}

}  // namespace

void StartUp() {
    Program.OutputToPrinter = 0;
    Program.MouseButtons = MouseReset();
    Program.File.emplace(DataFilePath(), Program.Database, LockPatience{.Wait = platform::Pause});
    platform::UsePrintFile(PrintFileBeside(Program.File->Path(), Program.File->Mode()));
    Program.MenuRow = FirstMenuRow;
}

void TellAfterCommand() {
    if (Program.File->ReadOnly()) {
        if (Program.File->TakeBackChanges(Program.Database)) TellReadOnly();
        return;
    }
    // A record that is in place but whose folder flush failed is told too: the disk is failing,
    // and the user had better know before the next power cut.
    if (const auto failure = Program.File->TakeFailure()) TellFailedSave(*failure);
}

void SaveAndLeave() {
    platform::ClearScreen();
    Program.File->Refresh(Program.Database);
    if (auto failure = Program.File->TakeFailure()) throw std::move(*failure);
    if (MousePresent()) MouseSoftReset();
}

bool EndProgram() {
    try {
        SaveAndLeave();
        return true;
    } catch (const DataFileError& error) {
        // The record is in place; only its name may not yet be on disk. Staying would offer a
        // save that already happened.
        if (error.Problem() == DataFileProblem::NotFlushed) throw;
        TellFailedSave(error);
        Program.MenuRow = LastMenuRow;
        return false;
    }
}

}  // namespace gandelor
