#pragma once
// Timed messages: input errors, refusals and confirmations.

#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

enum class Beep : bool { No = false, Yes = true };

// The refusal of a change whose ground another program moved while the user was being asked.
inline constexpr std::string_view ChangedMeanwhile = " Daten inzwischen ge\x84ndert ! ";

// Shows the text at (column, row) in the given colours, beeps if asked, holds it for the hold
// time (keys typed meanwhile stay waiting), then sets the background Black.
void FlashMessage(ColourSet background, ColourSet text, int column, int row,
                  std::string_view message, int holdMilliseconds, Beep beep);
// The notice while a report goes to the printer.
void PleaseWait(ColourSet text);

}  // namespace gandelor
