#pragma once
// The screen's colours by their names, and text at a screen position.

#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

void SetTextColour(ColourSet colour);
void SetBackground(ColourSet colour);
void SetColours(ColourSet background, ColourSet text);

// Writes text (CP437) at (column, row) in the current colours.
void WriteAt(int column, int row, std::string_view text);
// The cursor's resting place while the program waits or pauses.
void ParkCursor();

}  // namespace gandelor
