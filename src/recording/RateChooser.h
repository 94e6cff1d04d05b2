#pragma once
// Choosing one hourly rate from the rate list; the choice cannot be cancelled.

namespace gandelor {

// The prompt the callers of the rate chooser write below its list.
inline constexpr const char* RateChoicePrompt =
    "Nummer des Verrechnungssatzes. [Maus oder Cursor.]";

// Paints the numbered rate list from row 3 (highlight as in the project list), sets RateCount
// and leaves PosX/PosY at the list's column and the row below it. An empty list writes nothing.
void PaintRateList(int highlightRow);
// Precondition: the list was just painted with highlight row 3 and RateCount >= 1.
// Leaves the choice in ChosenRate.
void RateChooser();

}  // namespace gandelor
