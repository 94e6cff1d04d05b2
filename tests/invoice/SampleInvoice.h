#pragma once
// An invoice as the register would describe one, for the PDF's tests.

#include "invoice/InvoiceDocument.h"

namespace gandelor::test {

// RE-2026-0001 of 05.03.2026: three entries, 19 % VAT, 1.239,09 € gross.
InvoiceDocument SampleInvoice();

// `count` entries of 1:30 at 80,00 €, one a day from 02.03.2026, with their totals.
InvoiceDocument InvoiceWithLines(int count);

// A small XRechnung with non-ASCII text and CR LF line ends, which the attachment must keep.
inline constexpr char SampleXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\">\r\n"
    "<!-- Müller & Söhne, 1.239,09 € -->\r\n</rsm:CrossIndustryInvoice>\r\n";

}  // namespace gandelor::test
