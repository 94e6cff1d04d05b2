#pragma once
// The selection loop both choosers share: a list painted from row 3 down to its last row,
// a highlight that follows the cursor keys and the mouse pointer, Enter or the left button to
// choose, and, where the list allows it, ESC or the right button to cancel.

#include <optional>

namespace gandelor {

inline constexpr int FirstListRow = 3;

// Where a painter left its list: the list's column and the first row below its last line, from
// which the prompts and messages under the list are placed.
struct ListPlacement {
    int Column = 0;
    int RowBelow = FirstListRow;
    bool operator==(const ListPlacement&) const = default;
};

// Paints a list with the line in highlightRow highlighted when a mouse is present.
using ListPainter = ListPlacement (*)(int highlightRow);

enum class Cancelling : bool { Refused = false, Allowed = true };

// Returns the number of the chosen line (1 for the line in row 3), or nothing when the user
// cancelled. The list is on the screen down to `lastRow`, painted with its highlight on row 3;
// `paint` repaints it with the highlight on a given row.
std::optional<int> SelectListLine(int lastRow, ListPainter paint, Cancelling cancelling);

}  // namespace gandelor
