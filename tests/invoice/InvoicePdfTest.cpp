/*
 * Checks the PDF that InvoicePdf makes from an invoice and its XML, mostly by reading it back with
 * command line tools such as pdftotext, pdffonts, pdfdetach, pdfinfo and qpdf. A test takes the
 * sample invoice, changes what it is about, has the fixture write the PDF into a temporary folder
 * and searches a tool's output for what must or must not be there. The last two tests look at the
 * bytes themselves, for output that depends on the invoice alone and not on the clock. The tools
 * have to be installed, and the clock test also needs GANDELOR_BIN and the faketime library.
 */
#include "invoice/InvoicePdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PdfTools.h"
#include "RecordFile.h"
#include "SampleInvoice.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::PdfText;
using test::Quoted;
using test::SampleInvoice;
using test::SampleXml;
using test::ToolOutput;

// GoogleTest builds a new fixture for each test, so no test sees another's files.
class InvoicePdfTest : public ::testing::Test {
  protected:
    // The attached XML is SampleXml whatever the invoice says, so the two need not agree. A second
    // call with the same name replaces the first PDF; a test has to read one before it writes the
    // next.
    fs::path Written(const InvoiceDocument& invoice, const std::string& name = "Rechnung.pdf") {
        const fs::path pdf = Directory / name;
        test::WriteFileBytes(pdf, InvoicePdf(invoice, SampleXml));
        return pdf;
    }

    test::TempDirectory Directory;
};

// Every kind of text a letter can carry: umlauts, an ampersand, a character beyond Latin-1.
InvoiceDocument InvoiceToAClientOfManyLetters() {
    InvoiceDocument invoice = SampleInvoice();
    invoice.Seller.Name = "Jörg Weiß & Partner";
    invoice.Buyer.Name = "Müller & Söhne <Technik> GmbH";
    // The Ł is the one letter set here that WinAnsi lacks. The tests that expect a CID font depend
    // on it.
    invoice.Buyer.Contact = "Frau Łucja Jäger";
    invoice.Buyer.City = "Düsseldorf";
    return invoice;
}

// The lines of page 1 inside a window envelope's window (DIN 5008 form B: 20 mm from the left,
// 45 mm from the top, 85 × 45 mm), trimmed.
std::vector<std::string> InTheWindow(const fs::path& pdf) {
    // PDF points per millimetre, about 2.83.
    constexpr double mm = 72 / 25.4;
    // pdftotext takes whole pixels, which at its default 72 dpi are points. The cast cuts off the
    // fraction: 20 mm is 56.69 and becomes 56, 45 mm becomes 127 and 85 mm becomes 240.
    const std::string window = " -x " + std::to_string(int(20 * mm)) + " -y " +
                               std::to_string(int(45 * mm)) + " -W " +
                               std::to_string(int(85 * mm)) + " -H " + std::to_string(int(45 * mm));
    std::vector<std::string> lines;
    for (const std::string& line : Lines(ToolOutput("pdftotext -layout -enc UTF-8 -f 1 -l 1" +
                                                    window + " " + Quoted(pdf) + " -"))) {
        // pdftotext ends a page with a form feed. Skipping it along with the spaces keeps a line
        // that holds nothing else out of the result.
        const auto begin = line.find_first_not_of(" \f");
        if (begin != std::string::npos)
            lines.push_back(line.substr(begin, line.find_last_not_of(' ') + 1 - begin));
    }
    return lines;
}

TEST_F(InvoicePdfTest, TheTextShowsWhatTheInvoiceSays) {
    // Change gets a fresh sample invoice to alter. Shown and NotShown are then looked up as plain
    // substrings anywhere in the text, so neither says where on the page something stands.
    struct Case {
        const char* Name;
        std::function<void(InvoiceDocument&)> Change;
        std::vector<std::string> Shown;
        std::vector<std::string> NotShown;
    };
    // The first case leaves the sample as it is: 4:15 hours at 85,00 are 361,25, and 19 % of
    // 1.041,25 are 197,84, which makes 1.239,09. An entry from 13:00 to 13:00 still gets its row
    // with 0:00, and a single page carries no page number.
    const Case cases[] = {
        {"19 % VAT",
         [](InvoiceDocument&) {},
         {"Rechnung RE-2026-0001",
          "Rechnungsnr.",
          "05.03.2026",
          "02.03.2026 – 04.03.2026",
          "Webshop",
          "04011000-12345-03",
          "rechnung@beispiel.example",
          "08:00–12:15",
          "4:15",
          "85,00 €",
          "361,25 €",
          "0:00",
          "13:00–13:00",
          "Summe netto",
          "1.041,25 €",
          "Umsatzsteuer 19 %",
          "197,84 €",
          "Gesamtbetrag",
          "1.239,09 €",
          "Zahlbar ohne Abzug bis zum 19.03.2026 (14 Tage nach Rechnungsdatum)",
          "Petra Muster · Hauptstr. 1 · 12345 Musterstadt",
          "Beispiel GmbH",
          "Industrieweg 5",
          "54321 Beispielstadt",
          "+49 30 1234567",
          "petra@example.org",
          "USt-IdNr. DE123456789",
          "Steuernummer 12/345/67890",
          "IBAN DE02 1203 0000 0000 2020 51",
          "BIC BYLADEM1001"},
         {"Seite", "Rechnungskorrektur", "02.03.2026 08:00"}},
        {"exemption",
         [](InvoiceDocument& invoice) {
             // All the amounts are set by hand so that the invoice agrees with itself. With an
             // exemption the reason takes the place of the VAT row.
             invoice.VatPercent = 0;
             invoice.ExemptionReason = "Kleinunternehmer gemäß § 19 UStG";
             invoice.Vat = 0;
             invoice.Gross = invoice.Net;
         },
         {"Kleinunternehmer gemäß § 19 UStG", "Gesamtbetrag"},
         {"Umsatzsteuer", "197,84 €"}},
        {"correction",
         [](InvoiceDocument& invoice) {
             // The kind changes the heading; the corrected invoice's number and date go into the
             // sentence below it.
             invoice.Kind = InvoiceKind::Correction;
             invoice.Number = "RE-2026-0002";
             invoice.Corrects = "RE-2026-0001";
             invoice.CorrectsDate = "05.03.2026";
         },
         {"Rechnungskorrektur RE-2026-0002",
          "Diese Rechnungskorrektur ersetzt die Rechnung RE-2026-0001 vom 05.03.2026."},
         {}},
        {"umlauts and ampersands",
         [](InvoiceDocument& invoice) { invoice = InvoiceToAClientOfManyLetters(); },
         {"Jörg Weiß & Partner", "Müller & Söhne <Technik> GmbH", "Frau Łucja Jäger",
          "54321 Düsseldorf"},
         {"&amp;"}},
        {"large and negative amounts",
         [](InvoiceDocument& invoice) {
             // Amounts are in cents, so -5 has to keep its sign and its leading zeros as -0,05.
             invoice.Lines[2].Net = -5;
             // 6005 minutes: the hours go on past 24 and past two digits, to 100:05.
             invoice.Lines[1].BilledMinutes = 100 * 60 + 5;
             // This is no longer the sum of net and VAT, yet it has to appear as given: the PDF
             // prints the document's amounts and does not add them up again.
             invoice.Gross = 123456789;
         },
         {"-0,05 €", "100:05", "1.234.567,89 €"},
         {}},
        {"one day, payment at once, no BIC",
         [](InvoiceDocument& invoice) {
             // A period of one day is written as a single date instead of a range.
             invoice.PeriodEnd = invoice.PeriodStart;
             // With no days to pay, the remark in brackets about the days after the invoice date
             // goes away.
             invoice.PaymentDays = 0;
             invoice.DueDate = invoice.IssueDate;
             // An empty BIC takes its label with it.
             invoice.Bic.clear();
         },
         {"Leistungen im Projekt „Webshop“ am 02.03.2026:",
          "Zahlbar ohne Abzug bis zum 05.03.2026 unter Angabe der Rechnungsnummer RE-2026-0001"},
         {"BIC", "Tage nach", "02.03.2026 –"}},
        {"one day to pay",
         [](InvoiceDocument& invoice) { invoice.PaymentDays = 1; },
         {"(1 Tag nach Rechnungsdatum)"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new copy for each case, so that one case's changes do not reach the next.
        InvoiceDocument invoice = SampleInvoice();
        c.Change(invoice);
        const std::string text = PdfText(Written(invoice));
        for (const std::string& shown : c.Shown) EXPECT_NE(text.find(shown), text.npos) << shown;
        for (const std::string& hidden : c.NotShown)
            EXPECT_EQ(text.find(hidden), text.npos) << hidden;
    }
}

TEST_F(InvoicePdfTest, TheSenderLineAndTheAddressFillTheEnvelopesWindow) {
    using Window = std::vector<std::string>;
    const Window home = {"Petra Muster · Hauptstr. 1 · 12345 Musterstadt", "Beispiel GmbH",
                         "Industrieweg 5", "54321 Beispielstadt"};
    // The whole list is compared, so a line too many, a missing one or another order fails, as
    // does text cut off at the window's edge.
    EXPECT_EQ(InTheWindow(Written(SampleInvoice())), home);

    // A country shows only where seller and client live in different ones.
    InvoiceDocument abroad = InvoiceToAClientOfManyLetters();
    // Now the countries differ: DE ends the sender line and AT gets a line of its own, while above
    // neither shows.
    abroad.Buyer.Country = "AT";
    const Window far = {"Jörg Weiß & Partner · Hauptstr. 1 · 12345 Musterstadt · DE",
                        "Müller & Söhne <Technik> GmbH",
                        "Frau Łucja Jäger",
                        "Industrieweg 5",
                        "54321 Düsseldorf",
                        "AT"};
    EXPECT_EQ(InTheWindow(Written(abroad)), far);
}

TEST_F(InvoicePdfTest, EveryFontIsEmbedded) {
    // A character beyond WinAnsi makes cairo add a CID font beside the simple ones.
    const std::string fonts =
        ToolOutput("pdffonts " + Quoted(Written(InvoiceToAClientOfManyLetters())));
    const std::vector<std::string> lines = Lines(fonts);
    // The first two lines are pdffonts' head and its rule. Without a third there is no font, and
    // the loop would check nothing.
    ASSERT_GT(lines.size(), 2u) << fonts;
    int cidFonts = 0;
    for (auto line = lines.begin() + 2; line != lines.end(); ++line) {
        std::istringstream words(*line);
        // A font type can be two words, as in CID TrueType, so columns are counted from the end:
        // the object's two numbers, then uni, sub and emb, which makes emb the fifth from last.
        std::vector<std::string> columns{std::istream_iterator<std::string>(words), {}};
        // Has to stop the test here, because size() - 5 is unsigned and would wrap around on a
        // shorter row.
        ASSERT_GE(columns.size(), 6u) << *line;
        EXPECT_EQ(columns[columns.size() - 5], "yes") << "embedded: " << *line;
        EXPECT_NE(line->find("DejaVuSans"), line->npos) << *line;
        if (line->find("CID TrueType") != line->npos) ++cidFonts;
    }
    // Without a CID font the test would have covered only the simple ones.
    EXPECT_GT(cidFonts, 0) << fonts;
}

TEST_F(InvoicePdfTest, TheAttachmentIsTheXmlByteForByte) {
    const fs::path pdf = Written(SampleInvoice());
    // Comparing the complete output also rules out a second attachment.
    EXPECT_EQ(ToolOutput("pdfdetach -list " + Quoted(pdf)), "1 embedded files\n1: xrechnung.xml\n");
    const fs::path saved = Directory / "saved.xml";
    ToolOutput("pdfdetach -save 1 -o " + Quoted(saved) + " " + Quoted(pdf));
    EXPECT_EQ(test::FileBytes(saved), SampleXml);
}

TEST_F(InvoicePdfTest, QpdfFindsNothingToWarnAbout) {
    // The plain letter, one with a CID font and one that runs over two pages.
    for (const InvoiceDocument& invoice :
         {SampleInvoice(), InvoiceToAClientOfManyLetters(), test::InvoiceWithLines(60)}) {
        const test::ToolRun check = test::RunTool("qpdf --check " + Quoted(Written(invoice)));
        EXPECT_EQ(check.Status, 0) << check.Output;  // 3 with warnings
        EXPECT_NE(check.Output.find("No syntax or stream encoding errors"), check.Output.npos)
            << check.Output;
        EXPECT_EQ(check.Output.find("WARNING"), check.Output.npos) << check.Output;
    }
}

// The document's objects uncompressed, as qpdf's QDF form shows them.
std::string Objects(const fs::path& pdf) {
    // Dictionaries packed into object streams could not be found by a text search, so these are
    // dissolved as well.
    return ToolOutput("qpdf --qdf --object-streams=disable " + Quoted(pdf) + " -");
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Reads the same PDF three ways: its XMP metadata, its information dictionary and its raw objects.
// Title, author, producer and date have to agree between the first two.
TEST_F(InvoicePdfTest, ItIsPdfA3BAndZugferdXrechnung) {
    const fs::path pdf = Written(InvoiceToAClientOfManyLetters());
    const std::string metadata = ToolOutput("pdfinfo -meta " + Quoted(pdf));
    // The ampersand in the seller's name is escaped here, as XMP is XML, but appears plain in the
    // information dictionary below.
    for (const char* wanted : {
             "<pdfaid:part>3</pdfaid:part>",
             "<pdfaid:conformance>B</pdfaid:conformance>",
             "<fx:DocumentType>INVOICE</fx:DocumentType>",
             "<fx:DocumentFileName>xrechnung.xml</fx:DocumentFileName>",
             "<fx:Version>1.0</fx:Version>",
             "<fx:ConformanceLevel>XRECHNUNG</fx:ConformanceLevel>",
             "<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
             "</pdfaSchema:namespaceURI>",
             "<pdfaSchema:prefix>fx</pdfaSchema:prefix>",
             "<pdfaProperty:name>ConformanceLevel</pdfaProperty:name>",
             // The information dictionary's values, escaped.
             "<rdf:li xml:lang=\"x-default\">Rechnung RE-2026-0001</rdf:li>",
             "<rdf:li>Jörg Weiß &amp; Partner</rdf:li>",
             "<xmp:CreateDate>2026-03-05T00:00:00+00:00</xmp:CreateDate>",
             "<pdf:Producer>GANDELOR</pdf:Producer>",
         }) {
        EXPECT_NE(metadata.find(wanted), metadata.npos) << wanted << "\n" << metadata;
    }
    const std::string info = ToolOutput("pdfinfo -isodates " + Quoted(pdf));
    for (const char* wanted :
         {"Title:           Rechnung RE-2026-0001\n", "Author:          Jörg Weiß & Partner\n",
          "Producer:        GANDELOR\n", "CreationDate:    2026-03-05T00:00:00Z\n",
          "PDF version:     1.7\n"}) {
        EXPECT_NE(info.find(wanted), info.npos) << wanted << "\n" << info;
    }

    const std::string objects = Objects(pdf);
    // In a PDF name a slash is written as #2f, hence text#2fxml. The last entry spans two lines
    // and relies on qpdf writing a dictionary's keys sorted, one to a line.
    for (const char* wanted :
         {"/AFRelationship /Alternative", "/Subtype /text#2fxml", "/Type /EmbeddedFile",
          "/ModDate (D:20260305000000+00'00')", "/S /GTS_PDFA1",
          "/OutputConditionIdentifier (sRGB IEC61966-2.1)", "/DestOutputProfile", "/AF [",
          "/EmbeddedFiles", "/Subtype /XML\n  /Type /Metadata"}) {
        EXPECT_NE(objects.find(wanted), objects.npos) << wanted;
    }
    // PDF/A wants every TrueType CID font to name its CID-to-glyph map.
    EXPECT_GT(Count(objects, "/Subtype /CIDFontType2"), 0u);
    // The check above keeps this from passing as 0 == 0.
    EXPECT_EQ(Count(objects, "/CIDToGIDMap /Identity"), Count(objects, "/Subtype /CIDFontType2"));
}

// The ten are bytes, and a shorter text is compared whole. The times keep out other lines of the
// page that happen to begin alike.
bool IsRowOf(const std::string& row, const InvoiceLine& line) {
    return row.starts_with(line.Text.substr(0, 10)) && row.find("08:00–09:30") != row.npos;
}

// Goes through each page for what belongs on it and collects all the text, to check afterwards
// that no invoice line was lost or repeated at a page break.
TEST_F(InvoicePdfTest, LinesThatDoNotFitGoOnNewPagesUnderTheTablesHead) {
    struct Case {
        int Lines;
        int Pages;
    };
    // 22 lines fill the first page and leave the totals to the second; the totals never split.
    for (const Case c : {Case{3, 1}, Case{20, 1}, Case{22, 2}, Case{60, 2}, Case{150, 4}}) {
        SCOPED_TRACE(c.Lines);
        const InvoiceDocument invoice = test::InvoiceWithLines(c.Lines);
        const fs::path pdf = Written(invoice);
        const std::string info = ToolOutput("pdfinfo " + Quoted(pdf));
        EXPECT_NE(info.find("Pages:           " + std::to_string(c.Pages) + "\n"), info.npos)
            << info;
        std::vector<std::string> rows;
        for (int page = 1; page <= c.Pages; ++page) {
            SCOPED_TRACE(page);
            const std::vector<std::string> text = Lines(PdfText(pdf, page));
            const auto shows = [&](const std::string& part) {
                return std::any_of(text.begin(), text.end(), [&](const std::string& line) {
                    return line.find(part) != line.npos;
                });
            };
            // A page may hold only the totals, as the second does with 22 lines; the table's head
            // must then be missing.
            const bool hasRows = shows("08:00–09:30");
            rows.insert(rows.end(), text.begin(), text.end());
            // The page count appears only where there is more than one page.
            EXPECT_EQ(shows("Seite " + std::to_string(page) + " von " + std::to_string(c.Pages)),
                      c.Pages > 1);
            EXPECT_EQ(shows("Stunden"), hasRows) << "the table's head above its rows";
            EXPECT_TRUE(shows("IBAN DE02 1203")) << "the footer";
            // Both ends of the totals are looked for on each page, so a block split over two pages
            // fails.
            EXPECT_EQ(shows("Summe netto"), page == c.Pages);
            EXPECT_EQ(shows("Gesamtbetrag"), page == c.Pages);
        }
        for (const InvoiceLine& line : invoice.Lines) {
            // Exactly one row for each line: 0 is a lost line, 2 a repeated one. This needs lines
            // that differ within their first ten bytes.
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                    [&](const std::string& row) { return IsRowOf(row, line); }),
                      1)
                << line.Text;
        }
    }
}

TEST_F(InvoicePdfTest, TheSameInvoiceGivesTheSameBytesWhateverTheClockSays) {
    const std::string here = InvoicePdf(SampleInvoice(), SampleXml);
    EXPECT_EQ(InvoicePdf(SampleInvoice(), SampleXml), here);
    // Unset, this is a null pointer, from which no std::string may be built.
    const char* programs = std::getenv("GANDELOR_BIN");
    ASSERT_NE(programs, nullptr) << "ctest names the build's programs folder";
    const std::string writer = std::string(programs) + "/invoice_sample";
    // One clock lies before the issue date and one after it. A separate program writes the PDF, so
    // this also compares two processes.
    for (const char* clock : {"2001-02-03 04:05:06", "2031-12-31 23:59:59"}) {
        const fs::path pdf = Directory / "Uhr.pdf";
        // The library itself, not the faketime script, whose semaphores clash in parallel runs.
        ToolOutput(std::string("LD_PRELOAD=") + FAKETIME_LIBRARY + " FAKETIME='@" + clock + "' " +
                   writer + " " + Quoted(pdf));
        // A plain comparison, so that a failure prints the clock and not two binary files.
        EXPECT_TRUE(test::FileBytes(pdf) == here) << clock;
    }
    // Every date in the file is the issue date.
    const std::regex date(R"(D:(\d{14}))");
    std::size_t dates = 0;
    for (auto match = std::sregex_iterator(here.begin(), here.end(), date);
         match != std::sregex_iterator(); ++match, ++dates) {
        // The group holds only the fourteen digits, without the time zone that may follow.
        EXPECT_EQ((*match)[1], "20260305000000");
    }
    // Only dates in uncompressed parts can be found this way; without a match the loop would prove
    // nothing.
    EXPECT_GT(dates, 0u);
}

TEST_F(InvoicePdfTest, TheFileIdentifierIsADigestOfTheContent) {
    const std::regex id(R"(/ID \[<([0-9a-f]{32})>)");
    std::smatch first;
    std::smatch second;
    // The matches point into these strings, so both have to outlive them.
    const std::string pdf = InvoicePdf(SampleInvoice(), SampleXml);
    InvoiceDocument other = SampleInvoice();
    // Only the number differs and the XML is the same, so the identifier has to follow from the
    // invoice's content too.
    other.Number = "RE-2026-0002";
    const std::string otherPdf = InvoicePdf(other, SampleXml);
    // The groups may be compared only after a match; two failed searches would both give empty
    // ones.
    ASSERT_TRUE(std::regex_search(pdf, first, id));
    ASSERT_TRUE(std::regex_search(otherPdf, second, id));
    EXPECT_NE(first[1], second[1]);
}

}  // namespace
}  // namespace gandelor
