#pragma once
// An invoice made from a billed block: one line per entry (or per day and rate), the block's
// balance as the net amount, the VAT on it, and the parties and terms from the settings. The
// number is the register's to give.

#include <chrono>
#include <string>
#include <string_view>

#include "invoice/BilledBlock.h"
#include "invoice/InvoiceDocument.h"
#include "settings/Settings.h"

namespace gandelor {

struct InvoiceOrder {
    int Project = 0;
    std::string ProjectName;  // UTF-8
    std::chrono::sys_days IssueDate{};
    bool PerDay = false;
};

// Throws InvoiceRefused for settings an invoice cannot be made with (TakeSettings).
InvoiceDocument MakeInvoice(const BilledBlock& block, const Settings& settings,
                            const InvoiceOrder& order);

// The VAT on a net amount, rounded half up to the cent.
Cents VatOf(Cents net, int percent);

std::chrono::sys_days StampDay(const StampParts& stamp);
// "TT.MM.JJJJ"
std::string GermanDate(std::chrono::sys_days day);
// "JJJJ-MM-TT" with "-" as the separator; "JJJJMMTT" without.
std::string IsoDate(std::chrono::sys_days day, std::string_view separator = "-");

}  // namespace gandelor
