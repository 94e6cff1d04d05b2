#include "recording/ProjectChooser.h"

#include <string>

#include "platform/Platform.h"
#include "recording/ListSelection.h"
#include "screen/Colours.h"
#include "screen/Messages.h"
#include "screen/Mouse.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

std::string ProjectLine(int k) {
    const std::string number = std::to_string(k);
    const std::string equals = k < 10 ? "  " + number + " =  " : " " + number + " = ";
    return equals + std::string(Program.Database.name(k)) + " ";
}

}  // namespace

void PaintProjectList(int highlightRow) {
    Program.PosX = 15;
    Program.PosY = 3;
    SetColours(ColourSet::Black, ColourSet::LightGreen);
    const int projects = Program.Database.projectListLength();
    for (int k = 1; k <= projects; ++k) {
        platform::GotoXY(Program.PosX, Program.PosY);
        if (MousePresent() && highlightRow == Program.PosY)
            SetColours(ColourSet::Blue, ColourSet::White);
        platform::Write(ProjectLine(k));
        ++Program.PosY;
        SetColours(ColourSet::Black, ColourSet::LightGreen);
    }
    if (projects == 0) {
        Program.PosX = 21;
        Program.PosY = 12;
        FlashMessage(ColourSet::Blue, ColourSet::Yellow, 21, 12,
                     " K e i n    P r o j e k t e i n t r a g  ! ", 1500, Beep::Yes);
        Program.AbortFlag = 1;
    }
}

void ProjectChooser() {
    PaintProjectList(3);
    if (Program.AbortFlag == 1) return;
    SetTextColour(ColourSet::LightCyan);
    WriteAt(Program.PosX, Program.PosY + 2,
            "W\x84hlen Sie ein Projekt. [Maus oder Cursor.] (ESC = MENU)");
    const auto row = SelectListRow(Program.PosY - 1, PaintProjectList, Cancelling::Allowed);
    if (row)
        Program.ChosenProject = static_cast<std::int16_t>(*row - 2);
    else
        Program.AbortFlag = 1;
}

}  // namespace gandelor
