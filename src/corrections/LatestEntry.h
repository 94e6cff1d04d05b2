#pragma once

#include <optional>
#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

struct LatestEntry {
    int Project = 0;
    int Slot = 0;
};

// Where Shift-F1 and Shift-F2 start: their work screen, the project choice and the chosen
// project's latest entry. Nothing when the choice was cancelled, or when the project has no
// entries, which has been refused then.
std::optional<LatestEntry> ChooseLatestEntry(ColourSet frame, std::string_view title);

}  // namespace gandelor
