#pragma once
// Choosing one project from the list of named projects, by keys or mouse.

namespace gandelor {

// Paints the numbered project list from row 3, the line in highlightRow highlighted when a
// mouse is present; leaves PosX/PosY at the list's column and the row below it. An empty list
// shows its message and sets AbortFlag.
void PaintProjectList(int highlightRow);
// Leaves the choice in ChosenProject, or AbortFlag = 1 when cancelled or there is no project.
void ProjectChooser();

}  // namespace gandelor
