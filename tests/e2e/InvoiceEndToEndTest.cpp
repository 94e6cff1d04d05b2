// The built gandelor issuing an invoice as a user runs it: the data file and GANDELOR.toml in a
// scratch directory, the files it writes checked with the PDF tools.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScriptRun.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

const std::string Settings = R"([abrechnung]
waehrung = "EUR"
runden = 15
[rechnung]
umsatzsteuer = 19
[verkaeufer]
name = "Petra Muster"
strasse = "Hauptstr. 1"
plz = "12345"
ort = "Musterstadt"
land = "DE"
ust_id = "DE123456789"
iban = "DE02120300000000202051"
kontakt = "Petra Muster"
telefon = "+49 30 1234567"
email = "petra@example.org"
[projekt.1]
kunde = "Müller & Söhne"
strasse = "Industrieweg 5"
plz = "54321"
ort = "Beispielstadt"
land = "DE"
kaeufer_referenz = "04011000-12345-03"
email = "rechnung@beispiel.example"
)";

// The result is the status from std::system and not a plain exit code, so compare it with 0 only.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

// The invoice number carries the year of issue, taken from the running clock and not from the
// entries.
std::string ThisYear() {
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900);
}

TEST(InvoiceEndToEnd, AnInvoiceIsItsXmlAndAPdfThatCarriesThatVeryXml) {
    TempDirectory directory;
    // 8:00 to 12:10 is 4:10 and becomes 4:15 in steps of 15 minutes; 9:00 to 9:07 becomes 0:15.
    // That makes 4.5 hours at 80, or 360.00, and with 68.40 tax 428.40.
    WriteRecordFile(directory / "GANDELOR.DAT", RecordBuilder()
                                                    .Project(1, "Beratung")
                                                    .Rates({80})
                                                    .Ended(1, "2.3.2026 8:00", "12:10", 1)
                                                    .Billed(1, "3.3.2026 9:00", "9:07", 1)
                                                    .Build());
    WriteFileBytes(directory / "GANDELOR.toml", Settings);

    const ScriptOutcome issued = RunProgram("gandelor", {"--invoice", "1"}, directory.Path());
    ASSERT_EQ(issued.Exit, 0) << issued.Shown;
    // The directory is new, so the count starts at 0001.
    const std::string number = "RE-" + ThisYear() + "-0001";
    const fs::path folder = directory / "GANDELOR-Rechnungen";
    const fs::path xml = folder / (number + ".xml");
    const fs::path pdf = folder / (number + ".pdf");
    EXPECT_NE(issued.Printed.find("  GANDELOR-Rechnungen/" + number + ".xml\n"), std::string::npos)
        << issued.Printed;
    EXPECT_NE(issued.Printed.find("  GANDELOR-Rechnungen/" + number + ".pdf\n"), std::string::npos)
        << issued.Printed;
    // 4:15 and 0:15 billed at 80 €, 19 % VAT.
    EXPECT_NE(FileBytes(xml).find("<ram:GrandTotalAmount>428.40</ram:GrandTotalAmount>"),
              std::string::npos);

    // Takes the first attachment out of the PDF for a comparison byte by byte with the XML file.
    const fs::path attached = directory / "angehaengt.xml";
    ASSERT_EQ(Shell("pdfdetach -save 1 -o '" + attached.string() + "' '" + pdf.string() + "'"), 0);
    EXPECT_EQ(FileBytes(attached), FileBytes(xml));
    const fs::path text = directory / "text.txt";
    ASSERT_EQ(Shell("pdftotext '" + pdf.string() + "' '" + text.string() + "'"), 0);
    EXPECT_NE(FileBytes(text).find(number), std::string::npos);
    // The same total as in the XML, here with the German decimal comma.
    EXPECT_NE(FileBytes(text).find("428,40"), std::string::npos);

    // A separate run, so the invoice has to be found from what the first one left on disk.
    const ScriptOutcome listed = RunProgram("gandelor", {"--invoices"}, directory.Path());
    EXPECT_EQ(listed.Exit, 0);
    EXPECT_NE(listed.Printed.find(number), std::string::npos) << listed.Printed;
    EXPECT_NE(listed.Printed.find("428,40 EUR"), std::string::npos) << listed.Printed;
}

}  // namespace
}  // namespace gandelor::test
