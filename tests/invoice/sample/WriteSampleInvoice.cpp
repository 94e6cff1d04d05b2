// Writes the sample invoice's PDF: for the test that runs it under other clocks, and for the
// picture of its first page in the README.
//   invoice_sample FILE.pdf

#include <fstream>
#include <iostream>

#include "SampleInvoice.h"
#include "invoice/InvoicePdf.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: invoice_sample FILE.pdf\n";
        return 2;
    }
    std::ofstream(argv[1], std::ios::binary)
        << gandelor::InvoicePdf(gandelor::test::SampleInvoice(), gandelor::test::SampleXml);
    return 0;
}
