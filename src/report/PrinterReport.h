#pragma once
// The report of one project as the printer gets it: plain code page 437 text whose only control
// characters are line feed, carriage return and form feed, 70 counted lines to a page.

#include <string>

#include "database/TimeDatabase.h"
#include "settings/Settings.h"

namespace gandelor {

// The whole print job, ready to go to the printer in one piece: the project's entries billed by
// its rounding rule, the amounts in the currency of `settings`.
std::string PrinterReport(const TimeDatabase& database, int project, const Settings& settings);

}  // namespace gandelor
