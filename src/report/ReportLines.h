#pragma once
// The report's lines as code page 437 text: the entry line in its screen and printer forms, the
// balance line and money amounts. Fields are written one after the other, so a value wider than
// its column pushes the rest of the line to the right.

#include <string>

#include "report/ReportArithmetic.h"
#include "report/ReportWalk.h"
#include "settings/Settings.h"

namespace gandelor {

inline constexpr char SeparatorByte = '\xC4';  // the report's horizontal line

// Right-aligned in 8 positions with two decimals: "  105.00".
std::string MoneyText(Pfennig amount);

enum class LineFormat {
    Screen,   // written from screen column 4
    Printer,  // from the first column of the paper; a little wider before the wage
};

// "Saldo: " and the amount as MoneyText with the currency.
std::string BalanceText(Pfennig balance, LineFormat format, const Settings& settings);

// The line that names a rounding rule on a report's first page, "Abrechnung in
// 15-Minuten-Schritten, aufgerundet"; none for exact minutes, whose report stays as it always was.
// At most 57 characters, clear of the balance on the screen's last window row.
std::string RuleLine(const RoundingRule& rule);

// Begin, end, duration, time sum, rate and wage with the currency; every tenth entry ends in "-".
std::string EntryLine(const ReportEntry& entry, LineFormat format, const Settings& settings);

}  // namespace gandelor
