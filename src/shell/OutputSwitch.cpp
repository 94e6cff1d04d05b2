/*
 * Switches the report between screen and printer and asks for confirmation only on the way to the
 * printer. PrinterPrompt turns a mouse or keyboard answer into one key, and SwitchOutput sets the
 * flag in Program by it.
 */
#include "shell/OutputSwitch.h"

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/UserAnswer.h"
#include "screen/Window.h"
#include "state/ProgramState.h"

namespace gandelor {

void SwitchOutput() {
    if (Program.OutputToPrinter != 0) {
        Program.OutputToPrinter = 0;
    } else {
        SetBackground(ColourSet::Black);
        platform::ClearScreen();
        SetTextColour(ColourSet::LightCyan);
        OpenWindow();
        // Any key but Escape confirms. The new value comes from the database record; after Escape
        // the flag stays 0.
        if (PrinterPrompt() != platform::Keys::Escape)
            Program.OutputToPrinter = Program.Database.PrinterFlag;
    }
}

platform::PcKey PrinterPrompt() {
    SetColours(ColourSet::Blue, ColourSet::Yellow);
    WriteAt(19, 11, " D r u c k e r    e i n s c h a l t e n   ! ");
    WriteAt(13, 13, " O n l i n e    M o d u s    e i n s c h a l t e n   ! ");
    SetColours(ColourSet::Black, ColourSet::LightRed);
    WriteAt(20, 24, " T a s t e   d r \x81 c k e n  !   ESC = MENU ");
    ParkCursor();
    const UserAnswer answer = WaitForUserAnswer(MousePresent());
    switch (answer.Source) {
        case AnswerSource::LeftButton:
            // A left click counts as an ordinary key press and so confirms.
            return platform::CharacterKey(' ');
        case AnswerSource::RightButton:
            return platform::Keys::Escape;
        case AnswerSource::Keyboard:
            break;
    }
    return answer.Key;
}

}  // namespace gandelor
