#pragma once
// Amounts with the currency in force, as each output can show it. The euro sign takes one cell
// where "DM" took two, so before it the figure moves one cell right: the columns after an amount
// stay where they are.

#include <string>
#include <string_view>

#include "settings/Settings.h"

namespace gandelor {

enum class MoneyOutput {
    Screen,   // code page 437 with the screen's euro cell
    Printer,  // code page 437, or the euro byte of the printer's character set
    Text,     // UTF-8
};

// "105.00 DM"; in euro " 105.00 €", or "105.00 EUR" on a printer without its own sign.
std::string WithCurrency(std::string_view figure, const Settings& settings, MoneyOutput output);

// The ISO 4217 code an export names, for the euro; DM amounts have gone without one.
inline constexpr std::string_view EuroCode = "EUR";

}  // namespace gandelor
