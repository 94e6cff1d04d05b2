#pragma once

namespace gandelor {

// GANDELKO I: a message of the maker, letter by letter in row 12. (Named apart from the menu's
// Alt-F7 message, so that a fuzz target may link the libraries of both programs.)
void ShowHiddenBatchMessage();

}  // namespace gandelor
