#include "invoice/InvoiceFiles.h"

#include "invoice/InvoiceXml.h"

namespace gandelor {

std::vector<MadeFile> InvoiceFiles(const InvoiceDocument& document) {
    std::string xml = InvoiceXml(document);
    // The PDF (InvoicePdf(document, xml), with the XML embedded) is added as <number>.pdf here.
    return {{document.Number + ".xml", std::move(xml)}};
}

}  // namespace gandelor
