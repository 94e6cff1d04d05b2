#pragma once
// The entries as one JSON document: the files read, the rate list of the last file, and per
// project its entries and billing blocks. Times count in minutes, money in Pfennig, each with
// the text the report shows.

#include <filesystem>
#include <span>
#include <string>

#include "export/ExportEntries.h"

namespace gandelor {

std::string JsonText(std::span<const std::filesystem::path> paths,
                     std::span<const TimeDatabase> files, std::span<const ExportEntry> entries);

}  // namespace gandelor
