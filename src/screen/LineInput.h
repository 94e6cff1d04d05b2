#pragma once

#include <string>
#include <string_view>

namespace gandelor {

// The one-line input field: writes the prompt (cut to 40 characters), a blank and `length`
// underscores at (column, row), echoes typed characters, takes back the last one with Backspace
// or DEL, and on Enter leaves the prompt followed by the typed text. Returns the typed text.
std::string LineInput(int column, int row, int length, std::string_view prompt);

}  // namespace gandelor
