/*
 * Drives the report command with its destination set to the printer or to an unknown value, or
 * abandoned before any output, and checks both what the printer received and what stays on the
 * screen. SetUp prepares six entries, the third billed and the sixth still open. Keys must be
 * scripted before RunReport, whose true result shows that the command ended without asking for
 * input beyond them.
 */
#include <string>

#include "ProjectReportFixture.h"
#include "report/PrinterReport.h"

namespace gandelor::test {
namespace {

class ReportOutputTest : public ProjectReportTest {
  protected:
    void SetUp() override {
        ProjectReportTest::SetUp();
        UseEntries(6, {3}, true);
        Program.OutputToPrinter = 1;
    }
};

TEST_F(ReportOutputTest, PrinterGetsTheWholeJobWithoutAWait) {
    Machine.TypeKeys("\r");
    EXPECT_TRUE(RunReport());

    EXPECT_EQ(Machine.PrinterOutput(), PrinterReport(Program.Database, Project, {}));
    EXPECT_TEXT_AT(34, 1, " Kunde Müller ");
    EXPECT_TEXT_AT(29, 12, "B i t t e    w a r t e n  !");
    EXPECT_EQ(ColoursAt(29, 12), (std::pair{ColourSet::Black, ColourSet::LightCyan}));
    EXPECT_TEXT_AT(7, 2, "            ") << "no screen report";
    EXPECT_TRUE(Machine.Tones().empty());
}

TEST_F(ReportOutputTest, PrinterThatFailsIsReportedAndTheRunGoesOn) {
    Machine.SetPrinterFails(true);
    Machine.TypeKeys("\r");
    EXPECT_TRUE(RunReport());

    // The message gives way by time and not by a key: 1770 ms pass, and Enter for the project is
    // the only input.
    EXPECT_TEXT_AT(28, 12, "  Drucker nicht bereit !    ");
    EXPECT_EQ(ColoursAt(29, 12), (std::pair{ColourSet::Blue, ColourSet::Yellow}));
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 1500);
    EXPECT_TRUE(Machine.PrinterOutput().empty());
}

TEST_F(ReportOutputTest, DestinationOtherThanScreenOrPrinterPutsNothingOut) {
    Program.OutputToPrinter = 2;  // a printer flag of 2 in the data file, copied by F9
    Machine.TypeKeys("\r");
    EXPECT_TRUE(RunReport());

    EXPECT_TRUE(Machine.PrinterOutput().empty());
    EXPECT_TEXT_AT(34, 1, " Kunde Müller ");
    // Row 2 would hold the headings and row 12 the wait message; 78 blanks from column 2 fill a
    // row between the frame cells.
    EXPECT_TEXT_AT(2, 2, std::string(78, ' '));
    EXPECT_TEXT_AT(2, 12, std::string(78, ' '));
}

TEST_F(ReportOutputTest, LeavingTheProjectChoiceReturnsToTheMenu) {
    Machine.TypeKey(Keys::Escape);
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(34, 1, " Datenausgabe ");
    EXPECT_EQ(ColoursAt(34, 1), (std::pair{ColourSet::White, ColourSet::Black}));
    EXPECT_EQ(ColoursAt(1, 1), (std::pair{ColourSet::Black, ColourSet::Yellow}));
    EXPECT_TRUE(Machine.PrinterOutput().empty());
}

TEST_F(ReportOutputTest, WithoutProjectsTheChooserEndsTheCommand) {
    // Replaces the record from SetUp. No key is scripted, so a chooser that waited would make
    // RunReport return false.
    Program.Database = RecordBuilder().Build();
    EXPECT_TRUE(RunReport());

    EXPECT_TEXT_AT(21, 12, " K e i n    P r o j e k t e i n t r a g  ! ");
    EXPECT_TRUE(Machine.PrinterOutput().empty());
}

}  // namespace
}  // namespace gandelor::test
