#pragma once
// The summary for scripts: one JSON document of the files read, the period and bounds asked for,
// and per period its projects' figures and their sum, then the total. Minutes and Pfennig are
// integers beside the texts the table shows.

#include <filesystem>
#include <span>
#include <string>

#include "export/Summary.h"
#include "settings/Settings.h"

namespace gandelor {

// In euro "currency":"EUR" follows the files.
std::string SummaryJson(std::span<const std::filesystem::path> paths, const Summary& summary,
                        const Settings& settings);

}  // namespace gandelor
