#pragma once
// The invoice as a German business letter (DIN 5008, form B): letterhead, the sender line above
// the address field, the information block beside it, the table of lines, the totals and the
// payment terms; the footer with tax numbers and bank details on every page.

#include <string>

#include "invoice/InvoiceDocument.h"

namespace gandelor {

// The pages as cairo writes them: not yet PDF/A.
std::string InvoiceLetterPdf(const InvoiceDocument& invoice);

// "Rechnung" or "Rechnungskorrektur" with the number.
std::string InvoiceTitle(const InvoiceDocument& invoice);

}  // namespace gandelor
