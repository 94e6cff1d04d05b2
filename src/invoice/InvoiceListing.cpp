/*
 * Turns registered invoices into the text of a listing: a German line per invoice, or a JSON array
 * with an object per invoice. Both forms keep the order of the list they are given and change
 * nothing in it. Amounts arrive as whole cents and are split by integer arithmetic in
 * GermanAmount, while the JSON carries each amount twice, as cents and as text.
 */
#include "invoice/InvoiceListing.h"

#include <chrono>
#include <cstdio>

#include "export/ExportTexts.h"
#include "invoice/InvoiceMaking.h"
#include "invoice/InvoiceXml.h"

namespace gandelor {

namespace {

using namespace std::chrono;

// Appended piece by piece: "text" + std::string makes g++ 12 warn falsely of overlapping copies.
std::string Money(std::string_view name, Cents amount) {
    // The name "net" with 119000 gives the member "net":119000 and then "netText" with the
    // formatted amount. The name goes in unescaped, so it must be a plain word, as the three names
    // used below are.
    std::string members = "\"";
    members += name;
    members += "\":";
    members += std::to_string(amount);
    members += ",\"";
    members += name;
    members += "Text\":";
    members += JsonString(AmountText(amount));
    return members;
}

}  // namespace

std::string GermanAmount(Cents amount) {
    const std::string digits = std::to_string(amount / 100);
    std::string euros;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes before a digit when the digits still to come are a multiple of three: 1190
        // gets it at i = 1, giving 1.190. Without i > 0, 119 would begin with a point.
        if (i > 0 && (digits.size() - i) % 3 == 0) euros += '.';
        euros += digits[i];
    }
    char cents[16];
    // The padding keeps 5 cents as ",05".
    std::snprintf(cents, sizeof cents, ",%02lld EUR", static_cast<long long>(amount % 100));
    return euros + cents;
}

std::string InvoiceTable(const std::vector<RegisteredInvoice>& invoices) {
    if (invoices.empty()) return "Es gibt noch keine Rechnung.\n";
    std::string table;
    for (const RegisteredInvoice& invoice : invoices) {
        const InvoiceDocument& d = invoice.Document;
        table += d.Number + "  " + GermanDate(d.IssueDate) + "  Projekt " +
                 std::to_string(invoice.Project) + "  " + d.Buyer.Name + "  " +
                 GermanAmount(d.Gross);
        if (d.Kind == InvoiceKind::Correction) table += "  (Korrektur zu " + d.Corrects + ")";
        table += "\n";
    }
    return table;
}

std::string InvoiceJson(const std::vector<RegisteredInvoice>& invoices) {
    std::string json = "[";
    for (std::size_t i = 0; i < invoices.size(); ++i) {
        const RegisteredInvoice& invoice = invoices[i];
        const InvoiceDocument& d = invoice.Document;
        // The comma stands before every object but the first, so none trails after the last, which
        // JSON forbids.
        json += i == 0 ? "\n  {" : ",\n  {";
        json += "\"number\":" + JsonString(d.Number);
        json += ",\"typeCode\":" + std::string(d.Kind == InvoiceKind::Correction ? "384" : "380");
        json += ",\"corrects\":" + (d.Corrects.empty() ? "null" : JsonString(d.Corrects));
        json += ",\"date\":" + JsonString(IsoDate(d.IssueDate));
        json += ",\"project\":" + std::to_string(invoice.Project);
        json += ",\"block\":" + std::to_string(invoice.Block);
        json += ",\"client\":" + JsonString(d.Buyer.Name);
        for (const auto& [name, amount] :
             {std::pair{"net", d.Net}, std::pair{"vat", d.Vat}, std::pair{"gross", d.Gross}}) {
            json += ',';
            json += Money(name, amount);
        }
        json += ",\"files\":[";
        for (std::size_t f = 0; f < invoice.Files.size(); ++f) {
            if (f > 0) json += ',';
            json += JsonString(invoice.Files[f].Name);
        }
        json += "]}";
    }
    // An empty list becomes "[]" on one line.
    return json + (invoices.empty() ? "]\n" : "\n]\n");
}

}  // namespace gandelor
