#pragma once
// Amounts, durations, dates and account numbers as a German invoice writes them.

#include <chrono>
#include <string>
#include <string_view>

#include "invoice/InvoiceDocument.h"

namespace gandelor {

std::string EuroAmount(Cents amount);               // "1.234,56 €", "-0,05 €"
std::string HoursAndMinutes(int minutes);           // "4:15"
std::string GermanDate(std::chrono::sys_days day);  // "05.03.2026"
std::string IbanInGroups(std::string_view iban);    // "DE02 1203 0000 …", spaces dropped first

}  // namespace gandelor
