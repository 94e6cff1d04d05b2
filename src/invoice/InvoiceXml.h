#pragma once
// The e-invoice: UN/CEFACT Cross Industry Invoice D16B in the profile XRechnung 3.0, as German
// and EU recipients check it (EN 16931 and the XRechnung rules).

#include <string>

#include "invoice/InvoiceDocument.h"

namespace gandelor {

// The XML in UTF-8. The same document gives the same bytes, every time.
std::string InvoiceXml(const InvoiceDocument& document);

// Cents as the XML and the listings write amounts: "1190.00".
std::string AmountText(Cents amount);

}  // namespace gandelor
