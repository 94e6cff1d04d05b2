#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gandelor {

// The one conversion of a typed text or a command-line parameter into a whole number: leading
// blanks, an optional sign, then decimal digits or "$" and hexadecimal digits, and nothing after
// them. Nothing when the text is not such a number or its value lies outside 32 bits; the value is
// never cut, so callers check their ranges on all of it.
std::optional<std::int32_t> NumberFromText(std::string_view text);

}  // namespace gandelor
