// The register's text: every value read back as written, and a damaged register refused.

#include "invoice/InvoiceRegister.h"

#include <gtest/gtest.h>

#include "invoice/InvoiceRefused.h"

namespace gandelor {
namespace {

using namespace std::chrono;

// Only the first occurrence changes, on a copy. When `from` does not occur, find gives npos and
// replace throws std::out_of_range, so a damage case that no longer matches the register's text
// fails the test instead of passing undamaged text on.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

RegisteredInvoice Sample(int sequence) {
    RegisteredInvoice invoice{.Sequence = sequence, .Project = 3, .Block = 2, .PerDay = true};
    invoice.Entries = {{.Begin = 0x58656000,
                        .End = 0x586561E0,
                        .RateNumber = 2,
                        .Rate = 95,
                        .BilledMinutes = 255,
                        .Wage = 40375}};
    InvoiceDocument& d = invoice.Document;
    d.Kind = InvoiceKind::Correction;
    // The sequence fills the last of four digits, so it must stay between 0 and 9: 2 gives
    // RE-2026-0002.
    d.Number = "RE-2026-000" + std::to_string(sequence);
    d.Corrects = "RE-2026-0001";
    d.CorrectsDate = "10.03.2026";
    d.IssueDate = sys_days(2026y / March / 11);
    d.DueDate = d.IssueDate + days(14);
    d.PeriodStart = sys_days(2026y / March / 2);
    d.PeriodEnd = d.PeriodStart;
    d.ProjectName = "Gro\u00dfauftrag \\ Teil 2";
    d.Seller.Name = "M\u00fcller & S\u00f6hne \"GbR\"";
    d.Buyer.City = "K\u00f6ln\\nDeutz";  // a backslash and an n, not a line feed
    d.Lines = {{.Day = d.PeriodStart,
                .Text = "02.03.2026 08:00\u201312:15",
                .BilledMinutes = 255,
                .HourlyRate = 9500,
                .Net = 40375}};
    // 95 an hour for 255 minutes is 403.75, here 40375; 19 % of that is 7671.25, kept as 7671, and
    // the two add up to 48046.
    d.Net = 40375;
    d.Vat = 7671;
    d.Gross = 48046;
    invoice.Files = {{.Name = d.Number + ".xml", .Digest = std::string(64, 'a')}};
    return invoice;
}

TEST(InvoiceRegister, EveryValueIsReadBackAsWritten) {
    const std::string text = RegisterText({Sample(1), Sample(2)});
    const std::vector<RegisteredInvoice> read = RegisterOfText(text, "Rechnungsregister");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].Document.Buyer.City, "K\u00f6ln\\nDeutz");
    EXPECT_EQ(read[1].Document.ProjectName, "Gro\u00dfauftrag \\ Teil 2");
    EXPECT_EQ(read[1].Entries, Sample(2).Entries);
    EXPECT_EQ(read[1].Files, Sample(2).Files);
    EXPECT_EQ(read[0].Document.IssueDate, sys_days(2026y / March / 11));
    // Writing the invoices just read must give the same text, which also covers written fields not
    // compared above.
    EXPECT_EQ(RegisterText(read), text);
}

TEST(InvoiceRegister, ADamagedRegisterIsRefusedWithItsLine) {
    const std::string whole = RegisterText({Sample(1), Sample(2)});
    const std::string second = "rechnung 2\n";
    const struct {
        std::string Text;
        std::string Line;
    } cases[] = {
        {"", "0"},
        {whole.substr(0, whole.size() - 1), "92"},        // the last line without its feed
        {whole.substr(0, whole.size() - 5), "92"},        // the last invoice without its end
        {Replaced(whole, second, "rechnung 3\n"), "48"},  // a gap in the numbers
        {Replaced(whole, "brutto 48046\n", "brutto 48O46\n"), "47"},
        {Replaced(whole, "art 384\n", "art 381\n"), "47"},
        {Replaced(whole, "GANDELOR-Rechnungsregister 1", "GANDELOR-Rechnungsregister 2"), "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 60));
        try {
            // Returning at all is the failure; an exception other than InvoiceRefused is not
            // caught here and fails the test too.
            RegisterOfText(c.Text, "R");
            ADD_FAILURE() << "taken";
        } catch (const InvoiceRefused& refused) {
            EXPECT_STREQ(
                refused.what(),
                ("Das Rechnungsregister R ist besch\u00e4digt (Zeile " + c.Line + ").").c_str());
        }
    }
}

}  // namespace
}  // namespace gandelor
