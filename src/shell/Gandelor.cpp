#include "shell/Gandelor.h"

#include "platform/EndRequested.h"
#include "shell/MainMenu.h"
#include "shell/StartUp.h"
#include "shell/TitleScreen.h"

namespace gandelor {

ExitCode RunGandelor() {
    DataFile file = StartUp();
    try {
        for (;;) {
            DrawTitleScreen();
            if (MenuLoop() == AfterCommand::EndProgram && EndProgram(file)) return ExitCode::Done;
        }
    } catch (const platform::EndRequested&) {
        // A closed terminal window or a shutdown: nothing offers to throw the run's changes
        // away, so they are kept as F10 keeps them.
        SaveAndLeave(file);
        return ExitCode::Done;
    }
}

}  // namespace gandelor
