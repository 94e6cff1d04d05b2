#pragma once
// A data file with billed blocks beside a GANDELOR.toml that an invoice can be made with, and
// the invoice modes run on them as gandelor runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordFile.h"
#include "invoice/InvoiceRequest.h"
#include "platform/ExitCode.h"
#include "settings/Settings.h"

namespace gandelor::test {

// Seller, client of project 1 and 19 % VAT, in euro.
extern const std::string InvoiceSettingsText;

// The text with its first `from` replaced; a failure where there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

struct ModeOutcome {
    ExitCode Code = ExitCode::Done;
    std::string Out;
    std::string Err;
};

class InvoiceTest : public ::testing::Test {
  protected:
    ModeOutcome Run(const InvoiceModeRequest& request, const std::string& settingsText,
                    std::string_view day = "10.3.2026 12:00");
    ModeOutcome Run(const InvoiceModeRequest& request) { return Run(request, InvoiceSettingsText); }
    std::filesystem::path Folder() const { return Directory / "GANDELOR-Rechnungen"; }
    // The invoice files in the folder, by name; the register and hidden names left out.
    std::vector<std::string> InvoiceFileNames() const;
    // How a run's output names an invoice's two files: the XML's path, then on a line of its own
    // (indented as the first) the PDF's.
    std::string NamedFiles(const std::string& number) const;

    TempDirectory Directory;
    const std::filesystem::path DataFile = Directory / "GANDELOR.DAT";
};

// Runs the validator over the files in one call; its output, and whether all passed.
::testing::AssertionResult AllValid(const std::vector<std::filesystem::path>& files);

}  // namespace gandelor::test
