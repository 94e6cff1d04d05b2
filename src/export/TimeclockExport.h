#pragma once
// The entries in the timeclock format of hledger and ledger, in local clock readings: per entry an
// "i" line (clock-in on the project's account) and an "o" line, the entries of all projects in the
// order they began; a begun entry is an open "i" line, written after all finished ones.

#include <span>
#include <string>

#include "export/ExportEntries.h"

namespace gandelor {

std::string TimeclockText(std::span<const ExportEntry> entries);

}  // namespace gandelor
