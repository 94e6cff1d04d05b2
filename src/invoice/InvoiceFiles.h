#pragma once
// The files an invoice is issued as, made from its document alone: the same document gives the
// same bytes, so a registered invoice's files can always be made again.

#include <string>
#include <vector>

#include "invoice/InvoiceDocument.h"

namespace gandelor {

struct MadeFile {
    std::string Name;  // in the invoice folder
    std::string Bytes;
};

// <number>.xml, the e-invoice, and <number>.pdf for people, which carries the same XML.
std::vector<MadeFile> InvoiceFiles(const InvoiceDocument& document);

}  // namespace gandelor
