#include "shell/Gandelor.h"

#include "platform/EndRequested.h"
#include "shell/MainMenu.h"
#include "shell/StartUp.h"
#include "shell/TitleScreen.h"

namespace gandelor {

bool MenuTurn() {
    DrawTitleScreen();
    if (MenuLoop() == AfterCommand::EndProgram) return EndProgram();
    TellAfterCommand();
    return false;
}

ExitCode RunGandelor() {
    StartUp();
    try {
        for (;;) {
            if (MenuTurn()) return ExitCode::Done;
        }
    } catch (const platform::EndRequested&) {
        // A closed terminal window or a shutdown in the middle of a command: nothing offers to
        // throw its changes away, so they are kept as F10 keeps them.
        SaveAndLeave();
        return ExitCode::Done;
    }
}

}  // namespace gandelor
