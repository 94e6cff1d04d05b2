#pragma once
// Choosing one hourly rate from the rate list; the choice cannot be cancelled.

#include "recording/ListSelection.h"

namespace gandelor {

// The prompt the callers of the rate chooser write below its list.
inline constexpr const char* RateChoicePrompt =
    "Nummer des Verrechnungssatzes. [Maus oder Cursor.]";

// Paints the numbered rate list from row 3 (highlight as in the project list). An empty list
// writes nothing.
ListPlacement PaintRateList(int highlightRow);
// Precondition: the list was just painted, at `list`, with highlight row 3 and one rate at least.
// Returns the chosen rate number.
int RateChooser(const ListPlacement& list);

}  // namespace gandelor
