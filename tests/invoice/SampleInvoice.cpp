/*
 * Builds invoices whose figures add up: net is the sum of the lines, VAT is 19 % of it, gross is
 * both together. InvoiceWithLines starts from SampleInvoice and replaces the lines, the period's
 * end and the totals; the parties, the number and the dates of issue and payment stay.
 */
#include "SampleInvoice.h"

#include <cstdio>

namespace gandelor::test {

namespace {

using namespace std::chrono;

constexpr sys_days Day(int day) {
    return sys_days(2026y / March / day);
}

}  // namespace

InvoiceDocument SampleInvoice() {
    InvoiceDocument invoice;
    invoice.Number = "RE-2026-0001";
    invoice.IssueDate = Day(5);
    invoice.DueDate = Day(19);
    invoice.PeriodStart = Day(2);
    invoice.PeriodEnd = Day(4);
    invoice.ProjectName = "Webshop";
    invoice.BuyerReference = "04011000-12345-03";
    invoice.Seller = {.Name = "Petra Muster",
                      .Street = "Hauptstr. 1",
                      .PostCode = "12345",
                      .City = "Musterstadt",
                      .Country = "DE",
                      .VatId = "DE123456789",
                      .TaxNumber = "12/345/67890",
                      .Contact = "Petra Muster",
                      .Phone = "+49 30 1234567",
                      .Email = "petra@example.org"};
    invoice.Buyer.Name = "Beispiel GmbH";
    invoice.Buyer.Street = "Industrieweg 5";
    invoice.Buyer.PostCode = "54321";
    invoice.Buyer.City = "Beispielstadt";
    invoice.Buyer.Country = "DE";
    invoice.Buyer.Email = "rechnung@beispiel.example";
    invoice.Iban = "DE02120300000000202051";
    invoice.Bic = "BYLADEM1001";
    // Each net is minutes times rate over 60: 255 × 8500 / 60 = 36125. The last entry has no
    // length and still gets its line.
    invoice.Lines = {
        {Day(2), "02.03.2026 08:00–12:15", 255, 8500, 36125},
        {Day(3), "03.03.2026 09:00–17:00", 480, 8500, 68000},
        {Day(4), "04.03.2026 13:00–13:00", 0, 8500, 0},
    };
    invoice.Net = 104125;
    // 19 % of 104125 is 19783.75, rounded to 19784.
    invoice.Vat = 19784;
    invoice.Gross = 123909;
    return invoice;
}

// `count` must be at least 1, as back() below needs a line.
InvoiceDocument InvoiceWithLines(int count) {
    InvoiceDocument invoice = SampleInvoice();
    invoice.Lines.clear();
    invoice.Net = 0;
    for (int line = 0; line < count; ++line) {
        const sys_days day = Day(2) + days(line);
        char text[32];
        const year_month_day date(day);
        std::snprintf(text, sizeof text, "%02u.%02u.%04d 08:00–09:30",
                      static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                      static_cast<int>(date.year()));
        invoice.Lines.push_back({day, text, 90, 8000, 12000});
        invoice.Net += 12000;
    }
    invoice.PeriodEnd = invoice.Lines.back().Day;
    // The division loses nothing: each line adds 12000, whose 19 % is 2280.
    invoice.Vat = invoice.Net * 19 / 100;
    invoice.Gross = invoice.Net + invoice.Vat;
    return invoice;
}

}  // namespace gandelor::test
