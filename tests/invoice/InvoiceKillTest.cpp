// A run that issues invoices, killed at any moment: never a number twice, never a gap, never a
// file without its number registered, and every registered invoice's files whole once the next
// run has given back what the killed one had not written yet.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "InvoiceFixture.h"
#include "RecordBuilder.h"
#include "invoice/InvoiceCommand.h"
#include "invoice/InvoiceDigest.h"
#include "invoice/InvoiceRegister.h"
#include "settings/SettingsReading.h"

namespace gandelor::test {
namespace {

TimeDatabase EveryEntryBilled() {
    RecordBuilder builder;
    builder.Projects(16).Rates({80});
    for (int p = 1; p <= 16; ++p)
        for (int entry = 1; entry <= 25; ++entry)
            builder.Billed(p, std::to_string(entry) + ".1.2026 8:00",
                           std::to_string(8 + p % 5) + ":" + std::to_string(10 + entry), 1);
    return builder.Build();
}

std::string SettingsForEveryProject() {
    std::string text = InvoiceSettingsText;
    const std::string client = text.substr(text.find("[projekt.1]\n") + 12);
    for (int p = 2; p <= 16; ++p) text += "[projekt." + std::to_string(p) + "]\n" + client;
    return text;
}

TEST_F(InvoiceTest, ARunKilledAtAnyMomentNeitherLosesNorRepeatsANumber) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the sanitizer a PDF takes so long that few of the timed kills would "
                    "meet a run's steps; the plain build's run proves the register";
#endif
    WriteRecordFile(DataFile, EveryEntryBilled());
    const Settings settings = SettingsOfText(SettingsForEveryProject(), "GANDELOR.toml");
    const std::filesystem::path registerFile = Folder() / "Rechnungsregister";
    const auto issue = [&](int project) {
        std::ostringstream out;
        std::ostringstream err;
        return RunInvoiceMode(InvoiceRequest{.Project = project}, DataFile, settings, out, err,
                              Stamp("10.3.2026 12:00"));
    };
    // A run takes as long as the machine makes it (a sanitizer slows it several times): the kills
    // fall within a few invoices' time, measured once the PDF module is loaded, as the issuers
    // inherit it.
    ASSERT_EQ(issue(1), ExitCode::Done);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(issue(1), ExitCode::Done);
    const auto one = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - started)
                         .count();
    std::mt19937 random(20260310);
    std::uniform_int_distribution<long> microseconds(0, one * 4);
    constexpr int Kills = 300;
    std::size_t issued = 2;
    int givenBack = 0;
    for (int kill = 1; kill <= Kills; ++kill) {
        const pid_t issuer = ::fork();
        if (issuer == 0) {
            for (int p = 1; p <= 16; ++p)
                while (issue(p) == ExitCode::Done) {
                }
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(issuer, SIGKILL);
        int status = 0;
        ::waitpid(issuer, &status, 0);

        std::vector<RegisteredInvoice> invoices;
        if (std::filesystem::exists(registerFile)) {
            // The register numbers from 1 without a gap.
            ASSERT_NO_THROW(invoices = RegisterOfText(FileBytes(registerFile), "register"))
                << "kill " << kill;
        }
        ASSERT_GE(invoices.size(), issued) << "an issued invoice lost at kill " << kill;
        issued = invoices.size();
        std::set<std::string> numbers;
        std::map<std::string, std::string> digests;
        for (const RegisteredInvoice& invoice : invoices) {
            ASSERT_TRUE(numbers.insert(invoice.Document.Number).second)
                << invoice.Document.Number << " twice at kill " << kill;
            for (const InvoiceFile& file : invoice.Files) digests[file.Name] = file.Digest;
        }
        std::size_t present = 0;
        for (const std::string& name : InvoiceFileNames()) {
            ASSERT_TRUE(digests.contains(name)) << name << " without its number at kill " << kill;
            ASSERT_EQ(Sha256Hex(FileBytes(Folder() / name)), digests[name]) << name;
            ++present;
        }
        givenBack += present < digests.size();
        ASSERT_EQ(Run(InvoiceListRequest{}, SettingsForEveryProject()).Code, ExitCode::Done);
        for (const auto& [name, digest] : digests)
            ASSERT_EQ(Sha256Hex(FileBytes(Folder() / name)), digest) << name << " at kill " << kill;
    }
    EXPECT_GT(issued, 10u);
    RecordProperty("issued", static_cast<int>(issued));
    RecordProperty("given back", givenBack);
    EXPECT_LT(issued, 400u) << "the kills came too late to fall into a run";
    // Some kills fell between registering an invoice and writing its file.
    EXPECT_GT(givenBack, 0);
}

}  // namespace
}  // namespace gandelor::test
