#pragma once

#include <string>
#include <string_view>

namespace gandelor {

// The number of the register's sequence-th invoice, issued in `year`, by the pattern of
// rechnung.nummer: {jahr} is the year, {nr} the sequence, {nr:04} the same at least four digits
// wide. Throws InvoiceRefused for a pattern without {nr}, with another placeholder, or one that
// gives no file name.
std::string InvoiceNumber(std::string_view pattern, int year, int sequence);

inline constexpr std::string_view DefaultNumberPattern = "RE-{jahr}-{nr:04}";

}  // namespace gandelor
