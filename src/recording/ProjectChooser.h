#pragma once
// Choosing one project from the list of named projects, by keys or mouse.

#include <optional>
#include <string_view>

#include "recording/ListSelection.h"
#include "state/ProgramState.h"

namespace gandelor {

// Where the project list stands: its column, and the row below its last line.
ListPlacement ProjectListPlacement();
// Paints the numbered project list from row 3, the line in highlightRow highlighted when a
// mouse is present.
ListPlacement PaintProjectList(int highlightRow);
// The chosen project, or nothing when the user went back or there is no project, which has been
// said then.
std::optional<int> ProjectChooser();
// Where the commands on one project start: their work screen, then the project choice.
std::optional<int> ChooseProjectOnWorkScreen(ColourSet frame, std::string_view title);

}  // namespace gandelor
