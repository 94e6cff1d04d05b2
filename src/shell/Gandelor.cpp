#include "shell/Gandelor.h"

#include "shell/MainMenu.h"
#include "shell/StartUp.h"
#include "shell/TitleScreen.h"

namespace gandelor {

int RunGandelor() {
    DataFile file = StartUp();
    for (;;) {
        DrawTitleScreen();
        if (MenuLoop() == AfterCommand::EndProgram && EndProgram(file)) return 0;
    }
}

}  // namespace gandelor
