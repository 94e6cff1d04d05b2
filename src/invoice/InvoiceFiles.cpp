/*
 * Makes both files of an invoice, each named after its number.
 */
#include "invoice/InvoiceFiles.h"

#include "invoice/InvoicePdf.h"
#include "invoice/InvoiceXml.h"

namespace gandelor {

std::vector<MadeFile> InvoiceFiles(const InvoiceDocument& document) {
    std::string xml = InvoiceXml(document);
    // The PDF is built from the finished XML, so xml may be moved away only after this.
    std::string pdf = InvoicePdf(document, xml);
    return {{document.Number + ".xml", std::move(xml)}, {document.Number + ".pdf", std::move(pdf)}};
}

}  // namespace gandelor
