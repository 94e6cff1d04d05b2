#pragma once
// The invoice's PDF for people: a German business letter on A4 pages that carries the e-invoice
// XML as its ZUGFeRD attachment, PDF/A-3B. The same invoice and XML give the same bytes.

#include <string>
#include <string_view>

#include "invoice/InvoiceDocument.h"

namespace gandelor {

// Throws InvoicePdfError when the PDF cannot be made (its libraries, font or colour profile
// missing).
std::string InvoicePdf(const InvoiceDocument& invoice, std::string_view xml);

}  // namespace gandelor
