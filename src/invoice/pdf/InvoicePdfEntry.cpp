// The module's one exported function: nothing but C types and the document's reading leave it.

#include <chrono>
#include <exception>
#include <string>

#include "invoice/InvoicePdfModule.h"
#include "invoice/pdf/InvoiceLetter.h"
#include "invoice/pdf/PdfA3.h"

// Hands either outcome to `answer`: the finished PDF with true, or the reason of the failure as
// text with false. The bytes passed belong to this function and are gone once it returns, so the
// sink has to copy what it keeps. Failures are turned into text here because a C++ exception must
// not cross a C interface.
extern "C" __attribute__((visibility("default"))) bool GandelorInvoicePdf(
    const gandelor::InvoiceDocument* invoice, const char* xml, std::size_t xmlSize,
    GandelorInvoicePdfSink answer, void* context) {
    using namespace gandelor;
    // An extern "C" symbol carries no parameter types, so this check is what stops the build when
    // the signature and GandelorInvoicePdfEntry differ.
    static_assert(std::is_same_v<decltype(&GandelorInvoicePdf), GandelorInvoicePdfEntry>);
    try {
        const std::string pages = InvoiceLetterPdf(*invoice);
        const std::chrono::year_month_day issued(invoice->IssueDate);
        const std::string written = PdfA3({.Pages = pages,
                                           .Xml = {xml, xmlSize},
                                           .Title = InvoiceTitle(*invoice),
                                           .Author = invoice->Seller.Name,
                                           .Year = static_cast<int>(issued.year()),
                                           .Month = static_cast<unsigned>(issued.month()),
                                           .Day = static_cast<unsigned>(issued.day())});
        answer(context, written.data(), written.size());
        return true;
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        answer(context, reason.data(), reason.size());
    } catch (...) {
        constexpr char reason[] = "unbekannter Fehler.";
        answer(context, reason, sizeof reason - 1);
    }
    return false;
}
