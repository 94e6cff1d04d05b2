#pragma once
// The selection loop both choosers share: a list painted from row 3 down to its last row,
// a highlight that follows the cursor keys and the mouse pointer, Enter or the left button to
// choose, and, where the list allows it, ESC or the right button to cancel.

#include <optional>

namespace gandelor {

enum class Cancelling : bool { Refused = false, Allowed = true };

// Returns the chosen screen row, or nothing when the user cancelled. The list is on the screen,
// painted with its highlight on row 3; `paint` repaints it with the highlight on a given row.
std::optional<int> SelectListRow(int lastRow, void (*paint)(int highlightRow),
                                 Cancelling cancelling);

}  // namespace gandelor
