#pragma once
// The two keys of the main menu that have no menu line.

namespace gandelor {

// Shift-F8: a 0 at the left end of the bottom frame line for a moment.
void ShowHiddenZero();
// Alt-F7: a stored message, spelled out letter by letter in a yellow frame.
void ShowHiddenMessage();

}  // namespace gandelor
