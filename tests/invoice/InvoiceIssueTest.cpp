// Issuing, giving back and correcting invoices of billed blocks, and what an invoice needs.

#include <gtest/gtest.h>

#include "InvoiceFixture.h"
#include "RecordBuilder.h"

namespace gandelor::test {
namespace {

// Three billed blocks of project 1 and an open entry after them; the second block's rate and its
// last end as given.
RecordBuilder ThreeBlocks(std::uint16_t secondRate = 95, std::string_view secondEnd = "11:00") {
    // An entry added with Ended belongs to the block that the next Billed entry closes. Block 1 is
    // 255 minutes at 80, so 340.00; block 2 is 7 and 60 minutes at 95, so 11.08 + 95.00 = 106.08;
    // block 3 is 90 minutes at 80, so 120.00. With 19 % VAT these give the 404,60, 126,24 and
    // 142,80 EUR that the tests expect.
    RecordBuilder builder;
    // Project 2 exists but has no entry, which the refusal of a project without a billed block
    // needs.
    builder.Projects(2)
        .Rates({80, secondRate})
        .Billed(1, "2.3.2026 8:00", "12:15", 1)
        .Ended(1, "3.3.2026 9:00", "9:07", 2)
        .Billed(1, "3.3.2026 10:00", secondEnd, 2)
        .Billed(1, "4.3.2026 8:00", "9:30", 1)
        .Ended(1, "5.3.2026 8:00", "9:00", 1);
    return builder;
}

// A run without a block number takes the latest block that has no invoice yet: 3 at first, then 2,
// because block 1 was asked for by number in between. Invoice numbers follow the order of issue
// and not the blocks, so block 3 gets 0001.
TEST_F(InvoiceTest, NumbersCountOnFromTheLatestBlockWithoutInvoiceUntilEveryBlockHasOne) {
    WriteRecordFile(DataFile, ThreeBlocks().Build());
    // The steps share one data file and one invoice folder, so their order matters: each expects
    // what the steps before it have issued. A refusal has its text in Err and an empty Out, a
    // success the reverse.
    const struct {
        InvoiceRequest Request;
        ExitCode Code;
        std::string Out;
        std::string Err;
    } steps[] = {
        {{.Project = 1},
         ExitCode::Done,
         "Rechnung RE-2026-0001 \u00fcber 142,80 EUR f\u00fcr Block 3 von Projekt 1 "
         "ausgestellt:\n  " +
             NamedFiles("RE-2026-0001"),
         ""},
        {{.Project = 1, .Block = 1},
         ExitCode::Done,
         "Rechnung RE-2026-0002 \u00fcber 404,60 EUR f\u00fcr Block 1 von Projekt 1 "
         "ausgestellt:\n  " +
             NamedFiles("RE-2026-0002"),
         ""},
        {{.Project = 1},
         ExitCode::Done,
         "Rechnung RE-2026-0003 \u00fcber 126,24 EUR f\u00fcr Block 2 von Projekt 1 "
         "ausgestellt:\n  " +
             NamedFiles("RE-2026-0003"),
         ""},
        {{.Project = 1},
         ExitCode::Refused,
         "",
         "Jeder abgerechnete Block von Projekt 1 hat schon eine Rechnung; nichts ausgestellt.\n"},
        {{.Project = 1, .Block = 4},
         ExitCode::Refused,
         "",
         "Projekt 1 hat 3 abgerechnete Bl\u00f6cke, keinen Block 4.\n"},
        {{.Project = 2}, ExitCode::Refused, "", "Projekt 2 hat keinen abgerechneten Block.\n"},
        {{.Project = 17}, ExitCode::Refused, "", "Gew\u00e4hltes Projekt 17 existiert nicht !\n"},
    };
    for (const auto& step : steps) {
        const ModeOutcome outcome = Run(step.Request);
        EXPECT_EQ(outcome.Code, step.Code);
        EXPECT_EQ(outcome.Out, step.Out);
        EXPECT_EQ(outcome.Err, step.Err);
    }
    // Three invoices with two files each; the four refused steps have added none.
    EXPECT_EQ(InvoiceFileNames(), (std::vector<std::string>{
                                      "RE-2026-0001.pdf", "RE-2026-0001.xml", "RE-2026-0002.pdf",
                                      "RE-2026-0002.xml", "RE-2026-0003.pdf", "RE-2026-0003.xml"}));
    // The list goes by invoice number, so blocks 3, 1 and 2 stand in the order they were issued.
    const ModeOutcome listed = Run(InvoiceListRequest{});
    EXPECT_EQ(listed.Out,
              "RE-2026-0001  10.03.2026  Projekt 1  Beispiel GmbH  142,80 EUR\n"
              "RE-2026-0002  10.03.2026  Projekt 1  Beispiel GmbH  404,60 EUR\n"
              "RE-2026-0003  10.03.2026  Projekt 1  Beispiel GmbH  126,24 EUR\n");
}

// Once a block has an invoice, asking for the block again reports that invoice and restores its
// files instead of making a new one.
TEST_F(InvoiceTest, TheSameBlockGivesBackTheSameFilesWhateverTheSettingsSayNow) {
    WriteRecordFile(DataFile, ThreeBlocks().Build());
    ASSERT_EQ(Run(InvoiceRequest{.Project = 1, .Block = 2}).Code, ExitCode::Done);
    const std::filesystem::path xml = Folder() / "RE-2026-0001.xml";
    const std::string issued = FileBytes(xml);
    // Either change would show in a newly made invoice: 7 % on 106.08 gives 113.51 instead of
    // 126.24, and the seller's name would differ.
    const std::string changed =
        Replaced(Replaced(InvoiceSettingsText, "umsatzsteuer = 19", "umsatzsteuer = 7"),
                 "name = \"Petra Muster\"", "name = \"Petra Neu\"");
    // The order counts: the first round finds the file in place, the second deletes it and needs
    // the run to write it again.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "file removed" : "file there");
        if (removed) std::filesystem::remove(xml);
        // PerDay and the later day are further differences that must have no effect. Block 2 has
        // two entries on one day, so lines per day would turn its two lines into one.
        const ModeOutcome again =
            Run(InvoiceRequest{.Project = 1, .Block = 2, .PerDay = true}, changed, "1.4.2027 9:00");
        EXPECT_EQ(again.Code, ExitCode::Done) << again.Err;
        EXPECT_EQ(again.Out,
                  "Rechnung RE-2026-0001 \u00fcber 126,24 EUR f\u00fcr Block 2 von Projekt 1, "
                  "ausgestellt am 10.03.2026:\n  " +
                      NamedFiles("RE-2026-0001"));
        // Comparing bytes also catches differences that the printed amount and date would not
        // show.
        EXPECT_EQ(FileBytes(xml), issued);
    }
    std::filesystem::remove(xml);
    EXPECT_EQ(Run(InvoiceListRequest{}).Code, ExitCode::Done);
    EXPECT_EQ(FileBytes(xml), issued) << "the list gives back a missing file too";
}

// A block is compared with what its invoice was issued for. A difference blocks the plain request,
// and a correction is possible only where there is both an invoice and a difference.
TEST_F(InvoiceTest, AChangedBlockIsRefusedNamingTheChangeUntilACorrectionIsAsked) {
    WriteRecordFile(DataFile, ThreeBlocks().Build());
    ASSERT_EQ(Run(InvoiceRequest{.Project = 1, .Block = 2}).Code, ExitCode::Done);
    EXPECT_EQ(Run(InvoiceRequest{.Project = 1, .Block = 2, .Correction = true}).Err,
              "Block 2 von Projekt 1 ist seit der Rechnung RE-2026-0001 unver\u00e4ndert; es "
              "gibt nichts zu korrigieren.\n");
    EXPECT_EQ(Run(InvoiceRequest{.Project = 1, .Block = 1, .Correction = true}).Err,
              "Block 1 von Projekt 1 hat keine Rechnung, die zu korrigieren w\u00e4re.\n");

    // Each record replaces the whole data file and differs from the invoiced block 2 in the part
    // named beside it: its rate, its last end, both, or its number of entries.
    const struct {
        TimeDatabase Record;
        std::string Change;
    } changes[] = {
        {ThreeBlocks(100).Build(), "die Stundens\u00e4tze"},  // F6 on the block's rate
        {ThreeBlocks(95, "11:30").Build(), "die Zeiten"},
        {ThreeBlocks(100, "11:30").Build(), "die Zeiten und die Stundens\u00e4tze"},
        // A late stamp before the block's first entry.
        {RecordBuilder()
             .Projects(2)
             .Rates({80, 95})
             .Billed(1, "2.3.2026 8:00", "12:15", 1)
             .Ended(1, "2.3.2026 14:00", "15:00", 2)
             .Ended(1, "3.3.2026 9:00", "9:07", 2)
             .Billed(1, "3.3.2026 10:00", "11:00", 2)
             .Build(),
         "die Eintr\u00e4ge"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Change);
        // Only the data file is replaced. The invoice folder stays, so each change is measured
        // against the same RE-2026-0001.
        WriteRecordFile(DataFile, change.Record);
        const ModeOutcome refused = Run(InvoiceRequest{.Project = 1, .Block = 2});
        EXPECT_EQ(refused.Code, ExitCode::Refused);
        EXPECT_EQ(refused.Err,
                  "Block 2 von Projekt 1 hat sich seit der Rechnung RE-2026-0001 "
                  "vom 10.03.2026 ge\u00e4ndert: " +
                      change.Change + ". Eine Korrekturrechnung stellt --correction aus.\n");
    }
    // The refused corrections and the four refused requests have used no number and written no
    // file.
    EXPECT_EQ(InvoiceFileNames(),
              (std::vector<std::string>{"RE-2026-0001.pdf", "RE-2026-0001.xml"}));

    // The loop left the record with the extra entry, so the one with only the rate changed is
    // written again. At 100 the block comes to 11.67 + 100.00 = 111.67, and with 21.22 VAT to
    // 132.89.
    WriteRecordFile(DataFile, ThreeBlocks(100).Build());
    // A day later than the first invoice, so that the two dates can be told apart in the XML.
    const ModeOutcome corrected = Run(InvoiceRequest{.Project = 1, .Block = 2, .Correction = true},
                                      InvoiceSettingsText, "11.3.2026 9:00");
    EXPECT_EQ(corrected.Code, ExitCode::Done) << corrected.Err;
    EXPECT_EQ(corrected.Out,
              "Korrekturrechnung RE-2026-0002 \u00fcber 132,89 EUR f\u00fcr Block 2 von Projekt 1 "
              "ausgestellt (korrigiert RE-2026-0001):\n  " +
                  NamedFiles("RE-2026-0002"));
    // The XML has to mark itself as a correction and to name the corrected invoice with that
    // invoice's own date, 10.3.2026, not the 11.3.2026 of the correction.
    const std::string xml = FileBytes(Folder() / "RE-2026-0002.xml");
    EXPECT_NE(xml.find("<ram:TypeCode>384</ram:TypeCode>"), std::string::npos);
    EXPECT_NE(xml.find("<ram:IssuerAssignedID>RE-2026-0001</ram:IssuerAssignedID>"),
              std::string::npos);
    EXPECT_NE(xml.find("<qdt:DateTimeString format=\"102\">20260310</qdt:DateTimeString>"),
              std::string::npos);
    // The correction now stands for the block.
    EXPECT_TRUE(Run(InvoiceRequest{.Project = 1, .Block = 2})
                    .Out.starts_with("Korrekturrechnung RE-2026-0002 \u00fcber 132,89 EUR"));
    const std::filesystem::path kept = Directory / "korrektur.xml";
    std::filesystem::copy_file(Folder() / "RE-2026-0002.xml", kept);
    EXPECT_TRUE(AllValid({kept}));
}

// Each case spoils one setting that is otherwise complete, so the message can only come from that
// setting.
TEST_F(InvoiceTest, WhatAnInvoiceNeedsIsRefusedByItsKeyBeforeAnythingIsWritten) {
    WriteRecordFile(DataFile, ThreeBlocks().Build());
    // From has to occur in the settings text, or Replaced reports a failure. Where a key is taken
    // out, From includes the line break so that the whole line goes. Renaming [projekt.1] hands
    // the client to project 2 and leaves project 1 without one.
    const struct {
        std::string From;
        std::string To;
        std::string Message;
    } cases[] = {
        {"waehrung = \"EUR\"", "waehrung = \"DM\"",
         "Eine E-Rechnung braucht eine W\u00e4hrung nach ISO 4217; DM hat keine mehr. Rechnungen "
         "gibt es mit waehrung = \"EUR\" in [abrechnung] der GANDELOR.toml."},
        {"name = \"Petra Muster\"\n", "",
         "F\u00fcr eine Rechnung fehlt in GANDELOR.toml verkaeufer.name."},
        {"iban = \"DE02120300000000202051\"\n", "",
         "F\u00fcr eine Rechnung fehlt in GANDELOR.toml verkaeufer.iban."},
        {"ust_id = \"DE123456789\"\n", "",
         "F\u00fcr eine Rechnung fehlt in GANDELOR.toml verkaeufer.ust_id oder "
         "verkaeufer.steuernummer."},
        {"kaeufer_referenz = \"04011000-12345-03\"\n", "",
         "F\u00fcr eine Rechnung fehlt in GANDELOR.toml projekt.1.kaeufer_referenz."},
        {"[projekt.1]", "[projekt.2]",
         "F\u00fcr eine Rechnung fehlt in GANDELOR.toml projekt.1.kunde."},
        {"umsatzsteuer = 19\n", "",
         "F\u00fcr eine Rechnung fehlt in GANDELOR.toml rechnung.umsatzsteuer (oder "
         "rechnung.befreiung)."},
        {"[rechnung]\n", "[rechnung]\nnummer = \"RE-{jahr}\"\n",
         "GANDELOR.toml, rechnung.nummer: ohne {nr} bek\u00e4men zwei Rechnungen dieselbe "
         "Nummer."},
        {"[rechnung]\n", "[rechnung]\nnummer = \"{nummer}\"\n",
         "GANDELOR.toml, rechnung.nummer: unbekannter Platzhalter {nummer}, erlaubt sind {jahr}, "
         "{nr} und {nr:04}."},
        {"[rechnung]\n", "[rechnung]\nnummer = \"RE/{nr}\"\n",
         "GANDELOR.toml, rechnung.nummer: die Nummer ist der Name der Rechnungsdateien: ohne / "
         "und nicht mit . am Anfang."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        // All cases run in the same folder, so anything a refused run left behind would still be
        // there for the checks after the loop.
        const ModeOutcome refused =
            Run(InvoiceRequest{.Project = 1}, Replaced(InvoiceSettingsText, c.From, c.To));
        EXPECT_EQ(refused.Code, ExitCode::Refused);
        EXPECT_EQ(refused.Err, c.Message + "\n");
        EXPECT_EQ(refused.Out, "");
    }
    EXPECT_EQ(InvoiceFileNames(), std::vector<std::string>{});
    // No file in the folder is not enough: the list shows that no number was registered either.
    EXPECT_EQ(Run(InvoiceListRequest{}).Out, "Es gibt noch keine Rechnung.\n");
}

// The running number does not start again with a new year, although the year in the pattern
// changes.
TEST_F(InvoiceTest, ThePatternCountsOnOverTheYearsAndPerDayLinesSumTheDaysWages) {
    WriteRecordFile(DataFile, ThreeBlocks().Build());
    const std::string pattern =
        Replaced(InvoiceSettingsText, "[rechnung]\n", "[rechnung]\nnummer = \"{jahr}/{nr:06}\"\n");
    // A slash cannot be part of a number, since the number names the files; only this text with
    // the dash is used for the runs.
    const std::string own = Replaced(pattern, "{jahr}/", "{jahr}-");
    // An hour before the new year this takes 2026-000001; the next run, ten minutes into 2027, has
    // to get 2027-000002.
    ASSERT_EQ(Run(InvoiceRequest{.Project = 1, .Block = 1}, own, "31.12.2026 23:00").Code,
              ExitCode::Done);
    const ModeOutcome next =
        Run(InvoiceRequest{.Project = 1, .Block = 2, .PerDay = true}, own, "1.1.2027 0:10");
    EXPECT_EQ(next.Code, ExitCode::Done) << next.Err;
    // The name checks the pattern as well: the year of the issue day and the number filled up to
    // six digits. A wrong one would leave no file to read here.
    const std::string xml = FileBytes(Folder() / "2027-000002.xml");
    // Two entries of 3.3.2026 at rate 2: one line of their minutes and wages.
    EXPECT_NE(xml.find("<ram:BilledQuantity unitCode=\"MIN\">67</ram:BilledQuantity>"),
              std::string::npos)
        << xml;
    // The day's sum is 11.08 + 95.00 for 7 + 60 = 67 minutes.
    EXPECT_NE(xml.find("<ram:LineTotalAmount>106.08</ram:LineTotalAmount>"), std::string::npos);
    // A second line would mean that the two entries were not joined.
    EXPECT_EQ(xml.find("<ram:LineID>2</ram:LineID>"), std::string::npos);
}

}  // namespace
}  // namespace gandelor::test
