#pragma once
// The main menu on the title screen: the highlight follows the mouse and the cursor keys, the
// status line keeps the time, and a chosen key runs its command.

namespace gandelor {

enum class AfterCommand { BackToTitleScreen, EndProgram };

// Writes the fifteen menu lines, the given row highlighted when a mouse is present.
void PaintMenu(int highlightRow);
// Waits for a command and runs it; MenuRow then names the line to highlight on the title screen.
// F10 is not run here: its caller saves what is unsaved and ends the program.
AfterCommand MenuLoop();

}  // namespace gandelor
