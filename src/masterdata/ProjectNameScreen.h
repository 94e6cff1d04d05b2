#pragma once
// The screen of the project name commands: work window, title and the numbered name list.

#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

// Draws the screen with the list of names from row 3 and returns how many names are listed.
int OpenProjectNameScreen(ColourSet frame, std::string_view title);

}  // namespace gandelor
