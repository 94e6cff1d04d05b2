#pragma once
// The entries as CSV (RFC 4180, UTF-8, lines ending in CR LF), one row per entry under a
// header row. A name that begins like a spreadsheet formula gets an apostrophe before it.

#include <span>
#include <string>

#include "export/ExportEntries.h"
#include "settings/Settings.h"

namespace gandelor {

enum class CsvStyle {
    Plain,   // comma between fields, decimal point
    German,  // semicolon and decimal comma, after a UTF-8 byte order mark, as German
             // spreadsheets open it directly
};

// Minuten and Dauer hold the time that really passed; where the settings bill in steps, a column
// after Minuten holds the minutes the wage is computed from. In euro a last column "Waehrung"
// holds "EUR" on every row.
std::string CsvText(std::span<const ExportEntry> entries, CsvStyle style, const Settings& settings);

// The state's words: "begonnen", "beendet", "abgerechnet" (in a block closed by a billing mark).
std::string_view StateWord(const ExportEntry& entry);

}  // namespace gandelor
