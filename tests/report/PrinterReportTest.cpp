/*
 * Compares the whole text of a printed project report, byte for byte, with expected strings built
 * from a heading, a separator, entry lines and balances. The fixture fills a database with a name
 * and two rates, and the tests append entries to it in slot order before calling PrinterReport.
 * Short reports are spelled out in full. The long ones, which are about page breaks, take their
 * entry lines from ComputeReport and EntryLine, so there just the framing, page breaks and sums
 * are checked independently.
 */
#include "report/PrinterReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ReportFixture.h"
#include "report/ReportLines.h"
#include "report/ReportWalk.h"

namespace gandelor {
namespace {

using test::AddBegin;
using test::AddEntry;
using test::Stamp;

constexpr int P = 3;
const std::string Heading =
    "  Projektbeginn        Projektende       Zeit   Summe     Satz         Lohn\r\n";
const std::string Separator = std::string(78, '\xC4') + "\r\n";
// Sixty blanks place the balance so that it ends flush with the separator: "Saldo:   162.50 DM"
// has 18 characters, and 60 + 18 = 78.
const std::string Indent(60, ' ');

class PrinterReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        database.setName(P, "Kunde M\x81ller");
        database.setRate(1, 50);
        database.setRate(2, 45);
    }

    // One hour on day `day` of March 1996 at rate 1.
    void AddHour(int day, EntryState state = EntryState::Ended) {
        // At rate 1 the hour earns 50.00, so a block's expected balance is 50.00 times its number
        // of entries. EntryState::Billed makes the entry the last of its block.
        AddEntry(database, P, Stamp(std::to_string(day) + ".3.1996 8:00"),
                 Stamp(std::to_string(day) + ".3.1996 9:00"), 1, state);
    }

    std::string EntryText(int slot) const {
        // The line carries a running time sum that depends on the entries before it, so the whole
        // report is computed rather than one entry. It uses default settings and therefore matches
        // only reports whose settings leave the entry's figures unchanged. Slots count from 1 and
        // the vector from 0; at() throws for a slot without an entry.
        const Report report = ComputeReport(database, P, {});
        return EntryLine(report.Entries.at(static_cast<std::size_t>(slot - 1)), LineFormat::Printer,
                         {}) +
               "\r\n";
    }

    TimeDatabase database;
};

TEST_F(PrinterReportTest, BlocksAndAnOpenBegin) {
    AddEntry(database, P, Stamp("5.3.1996 8:00"), Stamp("5.3.1996 10:30"), 1);
    AddEntry(database, P, Stamp("6.3.1996 9:05"), Stamp("6.3.1996 9:50"), 1, EntryState::Billed);
    AddEntry(database, P, Stamp("7.3.1996 14:00"), Stamp("7.3.1996 16:20"), 2);
    AddBegin(database, P, Stamp("8.3.1996 8:00"));

    // 2:30 and 0:45 at 50 earn 125.00 and 37.50, together 162.50 with a time sum of 3:15. After
    // the mark the sum starts again at 2:20. The open begin prints as a lone exclamation mark and
    // adds nothing. A balance closed by a mark is followed by an extra line feed, the final one is
    // not.
    EXPECT_EQ(
        PrinterReport(database, P, {}),
        "Kunde M\x81ller\n\n\r\n" + Heading + Separator +
            "05.03.1996   8:00   05.03.1996  10:30    2:30    2:30    1= 50,-     125.00 DM\r\n"
            "06.03.1996   9:05   06.03.1996   9:50    0:45    3:15    1= 50,-      37.50 DM\r\n" +
            Separator + Indent + "Saldo:   162.50 DM\n\r\n" +
            "07.03.1996  14:00   07.03.1996  16:20    2:20    2:20    2= 45,-     105.00 DM\r\n"
            "!\r\n" +
            Separator + Indent + "Saldo:   105.00 DM\r\n" + "\f\r\n");
}

// Code page 437 has no euro sign: the printer reads EUR, or the byte its character set has.
TEST_F(PrinterReportTest, EuroAsThePrinterCanPrintIt) {
    AddEntry(database, P, Stamp("5.3.1996 8:00"), Stamp("5.3.1996 10:30"), 1, EntryState::Billed);
    AddEntry(database, P, Stamp("7.3.1996 14:00"), Stamp("7.3.1996 16:20"), 2);
    const std::string top = "Kunde M\x81ller\n\n\r\n" + Heading + Separator;
    Settings euro;
    euro.Money = Currency::EUR;
    EXPECT_EQ(
        PrinterReport(database, P, euro),
        top +
            "05.03.1996   8:00   05.03.1996  10:30    2:30    2:30    1= 50,-     125.00 EUR\r\n" +
            Separator + Indent + "Saldo:   125.00 EUR\n\r\n" +
            "07.03.1996  14:00   07.03.1996  16:20    2:20    2:20    2= 45,-     105.00 EUR\r\n" +
            Separator + Indent + "Saldo:   105.00 EUR\r\n" + "\f\r\n");
    // The single byte is two characters shorter than EUR, but the amount moves just one cell
    // right: the line is again as long as with DM, while the EUR line is one longer.
    euro.PrinterEuro = 0xD5;
    EXPECT_EQ(PrinterReport(database, P, euro),
              top +
                  "05.03.1996   8:00   05.03.1996  10:30    2:30    2:30    1= 50,-      125.00 "
                  "\xD5\r\n" +
                  Separator + Indent + "Saldo:    125.00 \xD5\n\r\n" +
                  "07.03.1996  14:00   07.03.1996  16:20    2:20    2:20    2= 45,-      105.00 "
                  "\xD5\r\n" +
                  Separator + Indent + "Saldo:    105.00 \xD5\r\n" + "\f\r\n");
}

TEST_F(PrinterReportTest, EmptyProjectHasNoBalance) {
    const std::string top = "Kunde M\x81ller\n\n\r\n" + Heading + Separator;
    EXPECT_EQ(PrinterReport(database, P, {}), top + Separator + "\f\r\n");

    // An open begin alone is no finished entry, so its mark appears but there is still no balance
    // line.
    AddBegin(database, P, Stamp("8.3.1996 8:00"));
    EXPECT_EQ(PrinterReport(database, P, {}), top + "!\r\n" + Separator + "\f\r\n");
}

TEST_F(PrinterReportTest, MarkOnTheLastEntryClosesWithoutBalance) {
    AddHour(1);
    AddHour(2, EntryState::Billed);
    // Both hours belong to the closed block, 2 x 50.00. Nothing follows it, so the report ends
    // with a bare separator instead of a balance of zero.
    EXPECT_EQ(PrinterReport(database, P, {}),
              "Kunde M\x81ller\n\n\r\n" + Heading + Separator + EntryText(1) + EntryText(2) +
                  Separator + Indent + "Saldo:   100.00 DM\n\r\n" + Separator + "\f\r\n");
}

TEST_F(PrinterReportTest, FormFeedAfterTheSeventiethLine) {
    // Heading 3 lines, 15 one-entry blocks of 4 lines each: entry 22 is line 70.
    for (int day = 1; day <= 15; ++day) AddHour(day, EntryState::Billed);
    for (int day = 16; day <= 25; ++day) AddHour(day);

    // 3 + 15 x 4 = 63 lines, and the seven entries 16 to 22 fill the page to 70. The second form
    // feed is the one that ends the report. The open block runs across the page break, and its ten
    // entries still sum to 500.00.
    const std::string out = PrinterReport(database, P, {});
    EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2);
    const std::size_t feed = out.find('\f');
    EXPECT_TRUE(out.substr(0, feed).ends_with(EntryText(21) + EntryText(22)));
    EXPECT_TRUE(out.substr(feed).starts_with("\f\r\n" + EntryText(23)));
    EXPECT_TRUE(out.ends_with(EntryText(25) + Separator + Indent + "Saldo:   500.00 DM\r\n\f\r\n"));
}

TEST_F(PrinterReportTest, BlockPassingLineSeventyEndsThePage) {
    // Blocks of 4 lines: block 16 ends on line 67, block 17 would end on line 71.
    for (int day = 1; day <= 25; ++day) AddHour(day, EntryState::Billed);

    const std::string out = PrinterReport(database, P, {});
    EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2);
    const std::size_t feed = out.find('\f');
    EXPECT_TRUE(out.substr(0, feed).ends_with(EntryText(17) + Separator + Indent +
                                              "Saldo:    50.00 DM\n\r\n"));
    EXPECT_TRUE(out.substr(feed).starts_with("\f\r\n" + EntryText(18)));
    EXPECT_TRUE(out.ends_with("\n\r\n" + Separator + "\f\r\n"));
}

TEST_F(PrinterReportTest, RuleLineUnderTheNameBilledDurationsAndSums) {
    AddEntry(database, P, Stamp("5.3.1996 8:00"), Stamp("5.3.1996 8:07"), 1);
    AddEntry(database, P, Stamp("6.3.1996 8:00"), Stamp("6.3.1996 8:08"), 1);
    Settings settings;
    // Half a step is 7.5 minutes, so 7 minutes bill nothing and 8 bill 0:15, which earns 12.50.
    // The duration column shows the billed time, not the real one.
    settings.Rounding = {.StepMinutes = 15, .Mode = RoundingMode::HalfUp};
    EXPECT_EQ(
        PrinterReport(database, P, settings),
        "Kunde M\x81ller\r\nAbrechnung in 15-Minuten-Schritten, kaufm\x84nnisch gerundet\n\r\n" +
            Heading + Separator +
            "05.03.1996   8:00   05.03.1996   8:07    0:00    0:00    1= 50,-       0.00 DM\r\n"
            "06.03.1996   8:00   06.03.1996   8:08    0:15    0:15    1= 50,-      12.50 DM\r\n" +
            Separator + Indent + "Saldo:    12.50 DM\r\n" + "\f\r\n");
}

TEST_F(PrinterReportTest, RuleLineTakesNoLineOfThePage) {
    for (int day = 1; day <= 15; ++day) AddHour(day, EntryState::Billed);
    for (int day = 16; day <= 25; ++day) AddHour(day);

    Settings settings;
    // One hour is exactly two steps of 30 minutes, so rounding leaves the entries as they are and
    // EntryText, which uses default settings, still gives the expected lines. The break must fall
    // after entry 22 just as without the rule line.
    settings.Rounding.StepMinutes = 30;
    const std::string out = PrinterReport(database, P, settings);
    const std::size_t feed = out.find('\f');
    EXPECT_TRUE(out.substr(0, feed).ends_with(EntryText(21) + EntryText(22)));
    EXPECT_TRUE(out.substr(feed).starts_with("\f\r\n" + EntryText(23)));
}

}  // namespace
}  // namespace gandelor
