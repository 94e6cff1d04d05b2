#pragma once
// The messages of the corrections, shown in row 12 of the work window once its inside is clear.

#include <string_view>

#include "database/PackedStamp.h"
#include "screen/Messages.h"

namespace gandelor {

// Blanks rows 2..22, then shows the message at (column, 12) as FlashMessage does.
void FlashInClearedWindow(ColourSet background, ColourSet text, int column,
                          std::string_view message, int holdMilliseconds, Beep beep);
// The refusal for a project without entries.
void ShowNoEntries();
// The confirmation that the begin or end (`what`: "Projektbeginn", "Projektende") of the given
// date is gone, White on `background` from `column`.
void ShowDeleted(ColourSet background, int column, std::string_view what, PackedStamp stamp);

}  // namespace gandelor
