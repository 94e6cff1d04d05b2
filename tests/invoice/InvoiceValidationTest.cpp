// Every kind of invoice as recipients check it: the CII schema, the EN 16931 and the XRechnung
// rules; and its figures as the report's.

#include <gtest/gtest.h>

#include <regex>

#include "InvoiceFixture.h"
#include "RecordBuilder.h"
#include "database/TimeDatabase.h"
#include "report/ReportWalk.h"

namespace gandelor::test {
namespace {

// The one element's text in the XML.
std::string ElementText(const std::string& xml, const std::string& name) {
    std::smatch found;
    // The start tag may carry attributes, but the element must hold text only: one with child
    // elements does not match. The first match counts, and "(none)" for a missing element makes a
    // later comparison fail with a readable value.
    if (!std::regex_search(xml, found, std::regex("<" + name + "[^>]*>([^<]*)</" + name + ">")))
        return "(none)";
    return found[1];
}

// One invoice to issue and the figures expected of it. An empty Net skips the comparison with
// fixed figures. Rule must repeat the rounding that Settings asks for, as the report is computed
// from Rule and the invoice from Settings.
struct ValidationCase {
    std::string Name;
    std::string Settings;
    TimeDatabase Record;
    InvoiceRequest Request;
    std::string Net;  // the block's balance
    std::string Vat;
    RoundingRule Rule{};  // as the settings bill project 1
};

// One block of 25 entries: 24 ended ones on 2.2. to 25.2. and a billed one on 28.2. that closes
// it. Entry 1 runs from 8:01 to 10:11 at rate 2; begin minutes are at most 06 and end minutes at
// least 10, so these 24 each last over two hours.
TimeDatabase TwentyFiveEntries() {
    RecordBuilder builder;
    // The name is split after \xE1 because a hex escape takes in every hex digit that follows: the
    // a of auftrag would become part of it.
    builder
        .Project(1,
                 "Gro\xE1"
                 "auftrag & Co")
        .Rates({95, 120});
    for (int entry = 1; entry < 25; ++entry) {
        const std::string begin = std::to_string(1 + entry % 28) + ".2.2026 " +
                                  std::to_string(7 + entry % 9) + ":0" + std::to_string(entry % 7);
        builder.Ended(1, begin, std::to_string(9 + entry % 9) + ":1" + std::to_string(entry % 10),
                      1 + entry % 2);
    }
    builder.Billed(1, "28.2.2026 8:00", "8:07", 2);
    return builder.Build();
}

TEST_F(InvoiceTest, EveryKindOfInvoicePassesTheRecipientsChecks) {
    // Block 1 is 255 minutes at 80, so 340.00. Block 2 is 7 minutes at 95 (11.08), an empty entry
    // and 100 minutes across midnight at 80 (133.33), together 144.41; rounded up to 15 minutes it
    // is 23.75 + 140.00 = 163.75.
    const TimeDatabase simple = RecordBuilder()
                                    .Project(1, "Beratung")
                                    .Rates({80, 95})
                                    .Billed(1, "2.3.2026 8:00", "12:15", 1)
                                    .Ended(1, "3.3.2026 9:00", "9:07", 2)
                                    .Ended(1, "3.3.2026 10:00", "10:00", 2)
                                    .Billed(1, "4.3.2026 23:30", "5.3.2026 1:10", 1)
                                    .Build();
    const std::string exempt = Replaced(InvoiceSettingsText, "umsatzsteuer = 19\n",
                                        "befreiung = \"Kleinunternehmer gem\u00e4\u00df \u00a7 19 "
                                        "UStG\"\n");
    const std::string onlyTaxNumber =
        Replaced(exempt, "ust_id = \"DE123456789\"\n", "steuernummer = \"12/345/67890\"\n");
    const std::string ampersands = Replaced(
        Replaced(InvoiceSettingsText, "kunde = \"Beispiel GmbH\"",
                 "kunde = \"M\u00fcller & S\u00f6hne <Stra\u00dfen-\u00c4rger> \\\"GbR\\\"\""),
        "ort = \"Beispielstadt\"", "ort = \"K\u00f6ln & Deutz\"");
    const ValidationCase cases[] = {
        {"ust19", InvoiceSettingsText, simple, {.Project = 1, .Block = 2}, "144.41", "27.44"},
        {"befreit", exempt, simple, {.Project = 1, .Block = 1}, "340.00", "0.00"},
        {"steuernummer", onlyTaxNumber, simple, {.Project = 1, .Block = 2}, "144.41", "0.00"},
        {"umlaute", ampersands, simple, {.Project = 1, .Block = 2}, "144.41", "27.44"},
        {"viele", InvoiceSettingsText, TwentyFiveEntries(), {.Project = 1}, "", ""},
        {"je_tag",
         InvoiceSettingsText,
         TwentyFiveEntries(),
         {.Project = 1, .PerDay = true},
         "",
         ""},
        {"gerundet",
         Replaced(InvoiceSettingsText, "waehrung = \"EUR\"\n", "waehrung = \"EUR\"\nrunden = 15\n"),
         simple,
         {.Project = 1, .Block = 2},
         "163.75",
         "31.11",
         {.StepMinutes = 15, .Mode = RoundingMode::Up}},
    };
    std::vector<std::filesystem::path> files;
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without the last one's invoices, so its own is RE-2026-0001 again.
        std::filesystem::remove_all(Folder());
        WriteRecordFile(DataFile, c.Record);
        const ModeOutcome issued = Run(c.Request, c.Settings);
        ASSERT_EQ(issued.Code, ExitCode::Done) << issued.Err;
        const std::filesystem::path xml = Folder() / "RE-2026-0001.xml";
        const std::string text = FileBytes(xml);
        // The invoice's net is the report's balance of the block; the total adds the VAT.
        const Report report = ComputeReport(c.Record, 1, c.Rule);
        Pfennig balance = 0;
        int blocks = 0;
        // Only entries with a BlockBalance advance the count, so Block = 2 picks the second
        // balance in the report.
        for (const ReportEntry& entry : report.Entries)
            if (entry.BlockBalance && ++blocks == c.Request.Block.value_or(blocks))
                balance = *entry.BlockBalance;
        const std::string net = ElementText(text, "ram:TaxBasisTotalAmount");
        // The extra zero pads cents below ten: 34000 becomes 340.00.
        EXPECT_EQ(net, std::to_string(balance / 100) + "." + (balance % 100 < 10 ? "0" : "") +
                           std::to_string(balance % 100));
        if (!c.Net.empty()) {
            EXPECT_EQ(net, c.Net);
            EXPECT_EQ(ElementText(text, "ram:TaxTotalAmount"), c.Vat);
        }
        const double gross = std::stod(ElementText(text, "ram:GrandTotalAmount"));
        // Less than a cent of slack absorbs the floating-point sum, and a total one cent off still
        // fails.
        EXPECT_NEAR(gross, std::stod(net) + std::stod(ElementText(text, "ram:TaxTotalAmount")),
                    0.001);
        // The next round removes Folder(), so the copy takes the case's name, which must be
        // unique: copy_file throws on an existing target.
        const std::filesystem::path kept = Directory / (c.Name + ".xml");
        std::filesystem::copy_file(xml, kept);
        files.push_back(kept);
    }
    EXPECT_TRUE(AllValid(files));
}

}  // namespace
}  // namespace gandelor::test
