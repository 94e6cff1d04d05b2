#pragma once

namespace gandelor {

// Shift-F1: frees the latest entry of a chosen project while it is only begun.
void DeleteLatestBegin();
// The refusal when the latest entry is ended: its end has to go first.
void ShowDeleteEndFirst();

}  // namespace gandelor
