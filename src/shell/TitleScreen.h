#pragma once
// The title screen that the main menu runs on, and its status line with date and time.

namespace gandelor {

// Draws the whole title screen with the menu highlight, and the mouse pointer, on
// Program.MenuRow.
void DrawTitleScreen();
// Rewrites the status line in row 24 when the minute has moved on since it was last shown.
void RefreshStatusLine();

}  // namespace gandelor
