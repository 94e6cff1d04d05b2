/*
 * Lays out the invoice as letter pages on a PdfCanvas and returns the finished PDF.
 * InvoiceLetterPdf runs a Letter twice over the same canvas, first to count the pages, then to
 * draw them with their numbers. Within a run Y is the shared position down the page: text is
 * placed at Y, and the calling code moves Y on by the height reported. Rows and the totals block
 * are measured before they are placed, so each moves whole to a new page when it would cross
 * BodyBottom.
 */
#include "invoice/pdf/InvoiceLetter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "invoice/pdf/GermanFigures.h"
#include "invoice/pdf/PdfCanvas.h"

namespace gandelor {

namespace {

constexpr double Mm = Millimetre;
constexpr double Left = 25 * Mm;  // the address field's text and every other text's left edge
constexpr double Right = 190 * Mm;
constexpr double InfoLeft = 125 * Mm;
constexpr double InfoValueLeft = 153 * Mm;
constexpr double InfoRight = 200 * Mm;   // the information block is 75 mm wide
constexpr double BodyBottom = 258 * Mm;  // below: the page number and the footer
constexpr double ContinuationTop = 22 * Mm;

constexpr TextStyle Body{9};
constexpr TextStyle BodyBold{9, true};
constexpr TextStyle Small{8, false, 0.35};
constexpr TextStyle Tiny{7, false, 0.25};
constexpr double Grey = 0.6;

// Table columns: the date, the text, and three right-aligned figures, each in a box that ends
// at its right edge and is wide enough for seven-figure amounts.
constexpr double TextLeft = 47 * Mm;
constexpr double TextWidth = 60 * Mm;
struct FigureColumn {
    double Left;
    double Right;
};
// Gaps of 2 mm separate the columns: the text ends at 47 + 60 = 107 mm, the hours run from 109 to
// 127, the rate from 129 to 152, the amount from 154. Moving one edge means checking its
// neighbour.
constexpr FigureColumn Hours{109 * Mm, 127 * Mm};
constexpr FigureColumn Rate{129 * Mm, 152 * Mm};
constexpr FigureColumn Amount{154 * Mm, Right};
constexpr double RowGap = 1.2 * Mm;
constexpr double TotalsLeft = 112 * Mm;

// Empty parts are dropped together with their separator, so {"", "Köln"} with " " gives "Köln",
// and a missing street leaves no blank line in an address.
std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += between;
        joined += part;
    }
    return joined;
}

// Gives an empty text for an empty value, so that Joined drops the label as well.
std::string Labelled(std::string_view label, const std::string& value) {
    return value.empty() ? std::string() : std::string(label) + value;
}

// A country shows only where seller and buyer live in different ones.
std::string CountryOf(const InvoiceParty& party, const InvoiceDocument& invoice) {
    return invoice.Seller.Country == invoice.Buyer.Country ? std::string() : party.Country;
}

std::string Town(const InvoiceParty& party) {
    return Joined({party.PostCode, party.City}, " ");
}

// The date has its own column: a text that begins with the line's day shows the rest.
std::string LineTextBesideItsDay(const InvoiceLine& line) {
    // For the day 05.03.2026, "05.03.2026 Beratung" becomes "Beratung"; a text holding just the
    // day leaves the column empty, and one that starts otherwise stays whole.
    const std::string day = GermanDate(line.Day);
    std::string_view text = line.Text;
    if (text.starts_with(day)) {
        text.remove_prefix(day.size());
        while (text.starts_with(' ')) text.remove_prefix(1);
    }
    return std::string(text);
}

std::string Period(const InvoiceDocument& invoice) {
    if (invoice.PeriodStart == invoice.PeriodEnd) return GermanDate(invoice.PeriodStart);
    return GermanDate(invoice.PeriodStart) + " – " + GermanDate(invoice.PeriodEnd);
}

std::string Reference(const InvoiceDocument& invoice) {
    std::string reference = "Diese Rechnungskorrektur ersetzt die Rechnung " + invoice.Corrects;
    if (!invoice.CorrectsDate.empty()) reference += " vom " + invoice.CorrectsDate;
    return reference + ".";
}

// The account on a line of its own, so that the IBAN never breaks.
std::string PaymentTerms(const InvoiceDocument& invoice) {
    std::string terms = "Zahlbar ohne Abzug bis zum " + GermanDate(invoice.DueDate);
    if (invoice.PaymentDays > 0) {
        terms += " (" + std::to_string(invoice.PaymentDays) +
                 (invoice.PaymentDays == 1 ? " Tag" : " Tage") + " nach Rechnungsdatum)";
    }
    terms += " unter Angabe der Rechnungsnummer " + invoice.Number + " auf das Konto\nIBAN " +
             IbanInGroups(invoice.Iban);
    if (!invoice.Bic.empty()) terms += ", BIC " + invoice.Bic;
    return terms;
}

// One run over the invoice, meant for a single Write, as Page and Y are not reset. Pages is the
// total from an earlier run, or 0 while counting.
class Letter {
  public:
    Letter(PdfCanvas& canvas, const InvoiceDocument& invoice, int pages)
        : Canvas(canvas), Invoice(invoice), Pages(pages) {}

    // Returns the number of pages it took.
    int Write() {
        FirstPage();
        TableHead();
        for (const InvoiceLine& line : Invoice.Lines) {
            // Row is called twice, once for its height and once to place it. A row is never split;
            // a new page repeats the table head above it.
            if (Y + Measured([&] { return Row(line); }) > BodyBottom) {
                NewPage();
                TableHead();
            }
            Y += Row(line);
        }
        Canvas.Rule(Left, Right, Y, 0.5);
        Y += 2 * Mm;
        // The sums and the payment terms stay together and need no table head on a new page.
        if (Y + Measured([&] { return Totals(); }) > BodyBottom) NewPage();
        Totals();
        PageEnd();
        return Page;
    }

  private:
    // Runs a drawing method with Drawing off and returns the height it reports, so that measuring
    // and drawing cannot drift apart. Y is put back because Totals moves it, though Row does not.
    // Drawing returns to what it was, not to true, since it has to stay off throughout the
    // counting run.
    template <typename Part>
    double Measured(Part part) {
        const double top = Y;
        const bool drawing = std::exchange(Canvas.Drawing, false);
        const double height = part();
        Canvas.Drawing = drawing;
        Y = top;
        return height;
    }

    // Puts text at the current Y and returns its height without moving Y, so that several texts
    // can share a row and the caller decides how far to go on.
    double Line(double x, double width, const std::string& text, const TextStyle& style,
                Align align = Align::Left) {
        return Canvas.Text(x, Y, width, text, style, align);
    }

    // The letterhead, sender line, address field and information block start at fixed heights, so
    // Y is set anew for each of them; from the title on the text flows.
    void FirstPage() {
        const InvoiceParty& seller = Invoice.Seller;
        Y = 16 * Mm;
        Y += Line(InfoLeft, Right - InfoLeft, seller.Name, {14, true});
        Line(InfoLeft, Right - InfoLeft,
             Joined({seller.Street, Town(seller), CountryOf(seller, Invoice)}, "\n"), Small);

        FoldMarks();
        Y = 46 * Mm;
        Line(Left, 80 * Mm,
             Joined({seller.Name, seller.Street, Town(seller), CountryOf(seller, Invoice)}, " · "),
             Tiny);
        Canvas.Rule(Left, 105 * Mm, 49.5 * Mm, 0.3, Grey);
        Y = 63 * Mm;
        const InvoiceParty& buyer = Invoice.Buyer;
        Line(Left, 80 * Mm,
             Joined(
                 {buyer.Name, buyer.Contact, buyer.Street, Town(buyer), CountryOf(buyer, Invoice)},
                 "\n"),
             {10});

        Y = 50 * Mm;
        InfoLine("Rechnungsnr.", Invoice.Number);
        InfoLine("Rechnungsdatum", GermanDate(Invoice.IssueDate));
        InfoLine("Leistungszeitraum", Period(Invoice));
        InfoLine("Projekt", Invoice.ProjectName);
        InfoLine("Ihre Referenz", Invoice.BuyerReference);
        InfoLine("Ihre USt-IdNr.", buyer.VatId);
        InfoLine("Ihre Steuernr.", buyer.TaxNumber);
        InfoLine("Ihre E-Mail", buyer.Email);
        InfoLine("Ihr Telefon", buyer.Phone);
        Y += 2 * Mm;
        InfoLine("Kontakt", seller.Contact);
        InfoLine("Telefon", seller.Phone);
        InfoLine("E-Mail", seller.Email);

        // The title starts at 103.4 mm or, below a long information block, 8 mm under it: a block
        // ending at 90 mm gives 103.4, one ending at 100 mm gives 108.
        Y = std::max(Y + 8 * Mm, 103.4 * Mm);
        Y += Line(Left, Right - Left, InvoiceTitle(Invoice), {12, true}) + 2 * Mm;
        if (Invoice.Kind == InvoiceKind::Correction) {
            Y += Line(Left, Right - Left, Reference(Invoice), Body) + 1 * Mm;
        }
        const std::string project =
            Invoice.ProjectName.empty() ? "" : " im Projekt „" + Invoice.ProjectName + "“";
        const std::string period = Invoice.PeriodStart == Invoice.PeriodEnd
                                       ? " am " + GermanDate(Invoice.PeriodStart)
                                       : " vom " + GermanDate(Invoice.PeriodStart) + " bis " +
                                             GermanDate(Invoice.PeriodEnd);
        Y += Line(Left, Right - Left, "Leistungen" + project + period + ":", Body) + 4 * Mm;
    }

    void Figure(const FigureColumn& column, const std::string& text, const TextStyle& style) {
        Line(column.Left, column.Right - column.Left, text, style, Align::Right);
    }

    // An empty value leaves out the line and takes no height, so missing details leave no gap.
    // Otherwise the taller of label and value counts, as either may need more than one line.
    void InfoLine(std::string_view label, const std::string& value) {
        if (value.empty()) return;
        const double labelHeight =
            Line(InfoLeft, InfoValueLeft - InfoLeft, std::string(label), Small);
        const double valueHeight =
            Line(InfoValueLeft, InfoRight - InfoValueLeft, value, {8, false, 0});
        Y += std::max(labelHeight, valueHeight) + 0.6 * Mm;
    }

    void FoldMarks() {
        // Fold marks at 105 and 210 mm, and a longer punch mark at 148.5 mm, half the height of an
        // A4 sheet.
        for (const double at : {105.0, 148.5, 210.0}) {
            Canvas.Rule(4 * Mm, (at == 148.5 ? 10 : 8) * Mm, at * Mm, 0.3, Grey);
        }
    }

    void TableHead() {
        const TextStyle head{8.5, true};
        double height = Line(Left, TextLeft - Left, "Datum", head);
        height = std::max(height, Line(TextLeft, TextWidth, "Leistung", head));
        Figure(Hours, "Stunden", head);
        Figure(Rate, "Satz", head);
        Figure(Amount, "Netto", head);
        Y += height + 1 * Mm;
        Canvas.Rule(Left, Right, Y, 0.5);
        Y += 1.2 * Mm;
    }

    // The taller of date and text sets the height, with a thin rule halfway through the gap below;
    // the figures are not measured. Y stays put, and Write adds the height returned.
    double Row(const InvoiceLine& line) {
        double height = Line(Left, TextLeft - Left, GermanDate(line.Day), Body);
        height = std::max(height, Line(TextLeft, TextWidth, LineTextBesideItsDay(line), Body));
        Figure(Hours, HoursAndMinutes(line.BilledMinutes), Body);
        Figure(Rate, EuroAmount(line.HourlyRate), Body);
        Figure(Amount, EuroAmount(line.Net), Body);
        Canvas.Rule(Left, Right, Y + height + RowGap / 2, 0.2, 0.8);
        return height + RowGap;
    }

    // Unlike Row, this moves Y itself, since its parts stand one below the other, and returns the
    // distance covered for Measured.
    double Totals() {
        const double top = Y;
        Sum("Summe netto", Invoice.Net, Body);
        if (Invoice.ExemptionReason.empty()) {
            Sum("Umsatzsteuer " + std::to_string(Invoice.VatPercent) + " %", Invoice.Vat, Body);
        } else {
            Y += Line(TotalsLeft, Right - TotalsLeft, Invoice.ExemptionReason, Body) + 1 * Mm;
        }
        Canvas.Rule(TotalsLeft, Right, Y, 0.5);
        Y += 1 * Mm;
        Sum("Gesamtbetrag", Invoice.Gross, BodyBold);
        Y += 6 * Mm;
        Y += Line(Left, Right - Left, PaymentTerms(Invoice), Body);
        return Y - top;
    }

    void Sum(const std::string& label, Cents amount, const TextStyle& style) {
        const double height = Line(TotalsLeft, Amount.Left - TotalsLeft, label, style);
        Figure(Amount, EuroAmount(amount), style);
        Y += height + 1 * Mm;
    }

    // The old page is finished first, because PageEnd draws on the current page and prints Page;
    // only then do canvas and counter move on. Y must be set after PageEnd, which leaves it in the
    // footer.
    void NewPage() {
        PageEnd();
        Canvas.NextPage();
        ++Page;
        Y = ContinuationTop;
        Y += Line(Left, Right - Left,
                  InvoiceTitle(Invoice) + " vom " + GermanDate(Invoice.IssueDate), Small) +
             4 * Mm;
    }

    // The page number and the footer.
    void PageEnd() {
        // In the counting run Pages is 0, so no number is written. That cannot change the count:
        // number and footer stand at fixed heights below BodyBottom and take no room from the
        // body.
        if (Pages > 1) {
            Y = 261 * Mm;
            Line(Left, Right - Left,
                 "Seite " + std::to_string(Page) + " von " + std::to_string(Pages), Small,
                 Align::Right);
        }
        const InvoiceParty& seller = Invoice.Seller;
        Canvas.Rule(Left, Right, 268 * Mm, 0.3, Grey);
        Y = 270 * Mm;
        const std::string columns[] = {
            Joined({seller.Name, seller.Street, Town(seller), CountryOf(seller, Invoice)}, "\n"),
            Joined({Labelled("Telefon ", seller.Phone), Labelled("E-Mail ", seller.Email)}, "\n"),
            Joined(
                {Labelled("USt-IdNr. ", seller.VatId), Labelled("Steuernummer ", seller.TaxNumber)},
                "\n"),
            Joined({Labelled("IBAN ", IbanInGroups(Invoice.Iban)), Labelled("BIC ", Invoice.Bic)},
                   "\n"),
        };
        // The widths add up to 165 mm, the whole span from Left to Right. An empty column still
        // keeps its place.
        constexpr double widths[] = {34 * Mm, 40 * Mm, 40 * Mm, 51 * Mm};
        double x = Left;
        for (std::size_t column = 0; column < std::size(columns); ++column) {
            Line(x, widths[column], columns[column], Tiny);
            x += widths[column];
        }
    }

    PdfCanvas& Canvas;
    const InvoiceDocument& Invoice;
    const int Pages;
    int Page = 1;
    double Y = 0;
};

}  // namespace

std::string InvoiceTitle(const InvoiceDocument& invoice) {
    return (invoice.Kind == InvoiceKind::Correction ? "Rechnungskorrektur " : "Rechnung ") +
           invoice.Number;
}

// The total is printed on the first page already but depends on how the texts wrap, so the first
// run only counts, with Drawing off. Both runs break pages alike, as no break depends on Pages.
std::string InvoiceLetterPdf(const InvoiceDocument& invoice) {
    PdfCanvas canvas;
    canvas.Drawing = false;
    const int pages = Letter(canvas, invoice, 0).Write();
    canvas.Drawing = true;
    Letter(canvas, invoice, pages).Write();
    return canvas.Finish();
}

}  // namespace gandelor
