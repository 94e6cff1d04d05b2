/*
 * Runs the invoice mode within the test process and helps to examine what it leaves in its folder.
 * A test starts from the common settings text, alters it with Replaced and hands it to Run, which
 * returns the exit code and both output texts. The data file and the folder belong to the fixture,
 * so successive runs in one test build on each other's files. AllValid passes finished invoices to
 * an external validator.
 */
#include "InvoiceFixture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

#include "RecordBuilder.h"
#include "invoice/InvoiceCommand.h"
#include "settings/SettingsReading.h"

namespace gandelor::test {

const std::string InvoiceSettingsText =
    "[abrechnung]\n"
    "waehrung = \"EUR\"\n"
    "[rechnung]\n"
    "umsatzsteuer = 19\n"
    "[verkaeufer]\n"
    "name = \"Petra Muster\"\n"
    "strasse = \"Hauptstr. 1\"\n"
    "plz = \"12345\"\n"
    "ort = \"Musterstadt\"\n"
    "land = \"DE\"\n"
    "ust_id = \"DE123456789\"\n"
    "iban = \"DE02120300000000202051\"\n"
    "bic = \"BYLADEM1001\"\n"
    "kontakt = \"Petra Muster\"\n"
    "telefon = \"+49 30 1234567\"\n"
    "email = \"petra@example.org\"\n"
    "[projekt.1]\n"
    "kunde = \"Beispiel GmbH\"\n"
    "strasse = \"Industrieweg 5\"\n"
    "plz = \"54321\"\n"
    "ort = \"Beispielstadt\"\n"
    "land = \"DE\"\n"
    "kaeufer_referenz = \"04011000-12345-03\"\n"
    "email = \"rechnung@beispiel.example\"\n";

// Changes only the first occurrence: land = "DE" stands in two tables, and the seller's would be
// hit. A text not found is reported as a failure and returned unchanged, since replace would throw
// at npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

ModeOutcome InvoiceTest::Run(const InvoiceModeRequest& request, const std::string& settingsText,
                             std::string_view day) {
    std::ostringstream out;
    std::ostringstream err;
    const Settings settings = SettingsOfText(settingsText, "GANDELOR.toml");
    const ExitCode code = RunInvoiceMode(request, DataFile, settings, out, err, Stamp(day));
    return {code, out.str(), err.str()};
}

std::vector<std::string> InvoiceTest::InvoiceFileNames() const {
    std::vector<std::string> names;
    // Iterating over a missing folder would throw; a run that wrote nothing simply has no names.
    if (!std::filesystem::exists(Folder())) return names;
    for (const auto& item : std::filesystem::directory_iterator(Folder())) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with(".") && name != "Rechnungsregister") names.push_back(name);
    }
    // The order of a directory listing is unspecified, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

std::string InvoiceTest::NamedFiles(const std::string& number) const {
    return (Folder() / (number + ".xml")).string() + "\n  " +
           (Folder() / (number + ".pdf")).string() + "\n";
}

::testing::AssertionResult AllValid(const std::vector<std::filesystem::path>& files) {
    std::string command = GANDELOR_EINVOICE_VALIDATE;
    for (const std::filesystem::path& file : files) command += " '" + file.string() + "'";
    // popen reads standard output only, so the validator's error messages are led there too.
    command += " 2>&1";
    std::string output;
    int status = -1;
    {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return ::testing::AssertionFailure() << "cannot start " << command;
        std::array<char, 4096> block{};
        while (const std::size_t got = std::fread(block.data(), 1, block.size(), pipe))
            output.append(block.data(), got);
        status = ::pclose(pipe);
    }
    // Zero means the command exited with code 0; a signal or a failed pclose gives another value.
    if (status == 0) return ::testing::AssertionSuccess() << output;
    return ::testing::AssertionFailure() << output;
}

}  // namespace gandelor::test
