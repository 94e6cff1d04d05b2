#pragma once
// The screen of the rate commands: work window, title and the numbered list of amounts.

#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

// Draws the screen with the list of rates from row 3 and returns how many rates are listed.
// Amounts are shown signed, as they were typed.
int OpenRateScreen(ColourSet frame, std::string_view title);

}  // namespace gandelor
