#pragma once
// The door into the module that draws and assembles the PDF. Its libraries (cairo, pango,
// fontconfig, qpdf and the C++ run-time they need) are loaded only when an invoice is made, so
// that every other start of gandelor stays as quick as without them. Only C types and the
// document's plain reading cross the door: the programs carry their own C++ run-time, the
// module uses the shared one, and no allocation or exception passes between the two.

#include <cstddef>

#include "invoice/InvoiceDocument.h"

extern "C" {

// Receives bytes of the answer.
using GandelorInvoicePdfSink = void (*)(void* context, const char* bytes, std::size_t size);

// Writes the PDF to `answer` and returns true, or writes the German reason why there is none.
using GandelorInvoicePdfEntry = bool (*)(const gandelor::InvoiceDocument* invoice, const char* xml,
                                         std::size_t xmlSize, GandelorInvoicePdfSink answer,
                                         void* context);
}

namespace gandelor {

inline constexpr char InvoicePdfEntryName[] = "GandelorInvoicePdf";
// Beside the programs' folder, as installed and in the build folder alike.
inline constexpr char InvoicePdfModulePath[] = "../lib/gandelor/modules/invoice-pdf.so";

}  // namespace gandelor
