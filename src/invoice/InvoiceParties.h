#pragma once
// The parts of an invoice that the settings give: seller, client, VAT and payment terms. A value
// that an e-invoice cannot do without is refused by its key, before anything is numbered.

#include "invoice/InvoiceDocument.h"
#include "settings/Settings.h"

namespace gandelor {

// Sets the document's parties, bank details, VAT and payment days for project p's invoice.
// Throws InvoiceRefused naming the first key that is missing, or the currency where it is not
// the euro.
void TakeSettings(InvoiceDocument& document, const Settings& settings, int project);

}  // namespace gandelor
