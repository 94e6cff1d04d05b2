#pragma once

namespace gandelor {

// GANDELKO I: a message of the maker, letter by letter in row 12.
void ShowHiddenMessage();

}  // namespace gandelor
