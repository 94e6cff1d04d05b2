#pragma once
// The entries as one JSON document: the files read, the rate list of the last file, and per
// project its entries and billing blocks. Times count in minutes, money in Pfennig, each with
// the text the report shows. Every string is valid UTF-8 (JsonString).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "export/ExportEntries.h"
#include "settings/Settings.h"

namespace gandelor {

// The record's rate amounts, from place 1 to the end of its list.
std::vector<std::uint16_t> RateList(const TimeDatabase& record);

// An entry's duration is the time that really passed; where the settings bill in steps, "billed"
// beside it holds the time its wage and the time sums are computed from. In euro
// "currency":"EUR" follows the files.
std::string JsonText(std::span<const std::filesystem::path> paths,
                     std::span<const std::uint16_t> rates, std::span<const ExportEntry> entries,
                     const Settings& settings);

}  // namespace gandelor
