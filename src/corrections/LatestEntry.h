#pragma once

#include <optional>
#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

struct LatestEntry {
    int Project = 0;
    int Slot = 0;
    EntryState Before = EntryState::Free;  // its state before the change, if any
};

// Where Shift-F1 and Shift-F2 start: their work screen and the project choice. Then, on the
// record as the data file holds it at that moment, the project's latest entry goes to state `to`
// where `changes` accepts its state. Nothing when the choice was cancelled, or when the project
// has no entries, which has been refused then.
std::optional<LatestEntry> ChangeLatestEntry(ColourSet frame, std::string_view title,
                                             bool (*changes)(EntryState), EntryState to);

}  // namespace gandelor
