#pragma once
// The screen every command starts from: a cleared screen with the standard work window, its
// frame in the command's own colour, and the command's title in row 1.

#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

// Clears the screen and draws the standard work window with its frame in `frame`.
void OpenWorkWindow(ColourSet frame);
// OpenWorkWindow, then the title Black on White, centred in row 1 (background Black after it).
void OpenWorkScreen(ColourSet frame, std::string_view title);

}  // namespace gandelor
