#pragma once
// gandelor --invoices: the register as a table for people or as JSON for scripts.

#include <string>
#include <vector>

#include "invoice/InvoiceRegister.h"

namespace gandelor {

std::string InvoiceTable(const std::vector<RegisteredInvoice>& invoices);
std::string InvoiceJson(const std::vector<RegisteredInvoice>& invoices);

// "1.190,00 EUR"
std::string GermanAmount(Cents amount);

}  // namespace gandelor
