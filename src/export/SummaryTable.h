#pragma once
// The summary for a person: a table per period with a bar for each project's billed hours, the
// billed and the worked hours and the money, a sum per period and the total.

#include <cstdint>
#include <string>

#include "export/Summary.h"
#include "settings/Settings.h"

namespace gandelor {

// With `colour`, ANSI colours and bold for a terminal; without, plain UTF-8 text. The money is
// in the currency of `settings`.
std::string SummaryTable(const Summary& summary, const Settings& settings, bool colour);

// The bar of `minutes` against the longest row's: up to 20 cells of Unicode block elements in
// eighths, the longest full; any time at all shows at least an eighth.
std::string SummaryBar(std::int64_t minutes, std::int64_t longest);

}  // namespace gandelor
