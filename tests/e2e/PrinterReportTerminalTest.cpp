// The report sent to the printer from a real terminal: F9 switches to it, F8 prints into the file
// that GANDELOR_PRINTER names.

#include <gtest/gtest.h>

#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "billing/PrinterReport.h"

namespace gandelor::testing {
namespace {

// Project 2 has a billing block, one more entry and an open begin.
TimeDatabase PrinterFixture() {
    return RecordBuilder()
        .Project(1, "Haus")
        .Project(2, "B\x81ro Kr\x84mer")
        .Rates({80, 95})
        .Ended(1, "1.3.1996 8:00", "9:00", 1)
        .Ended(2, "4.3.1996 8:00", "12:15", 1)
        .Billed(2, "4.3.1996 13:00", "17:30", 2)
        .Ended(2, "5.3.1996 8:30", "9:00", 1)
        .Begun(2, "5.3.1996 10:00")
        .Build();
}

TEST(PrinterReportTerminalTest, F9ThenF8PrintsTheReportIntoThePrinterFile) {
    TempDirectory directory;
    const TimeDatabase fixture = PrinterFixture();
    WriteRecordFile(directory / "GANDELOR.DAT", fixture);
    const auto printer = directory / "printer.out";
    PtyTerminal::Options options = AtFixedTime(directory.Path());
    options.Environment.emplace_back("GANDELOR_PRINTER", printer.string());
    PtyTerminal terminal("gandelor", options);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(9);
    const std::string prompt = " D r u c k e r    e i n s c h a l t e n   ! ";
    ASSERT_TRUE(WaitForSettledText(terminal, prompt)) << terminal.Dump();
    EXPECT_TRUE(ShownAt(terminal, 19, 11, prompt, AnsiYellow, AnsiBlue));
    terminal.PressKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal, " DRUCKER aktiv"); }))
        << terminal.Dump();
    EXPECT_TRUE(Highlighted(terminal, 21));

    terminal.PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(terminal, 2)) << terminal.Dump();
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal, " DRUCKER aktiv"); }))
        << terminal.Dump();
    EXPECT_TRUE(Highlighted(terminal, 16));
    terminal.PressFunctionKey(10);
    ASSERT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(terminal.Bells(), 0);

    const std::string printed = FileBytes(printer);
    const std::string separator(78, '\xC4');
    const std::string top =
        "B\x81ro Kr\x84mer\n\n\r\n"
        "  Projektbeginn        Projektende       Zeit   Summe     Satz         Lohn\r\n" +
        separator + "\r\n" +
        "04.03.1996   8:00   04.03.1996  12:15    4:15    4:15    1= 80,-     340.00 DM\r\n";
    EXPECT_EQ(printed.substr(0, top.size()), top);
    EXPECT_TRUE(printed.ends_with("!\r\n" + separator + "\r\n" + std::string(60, ' ') +
                                  "Saldo:    40.00 DM\r\n\f\r\n"));
    EXPECT_EQ(printed, PrinterReport(fixture, 2));
    EXPECT_TRUE(SameRecord(ReadRecordFile(directory / "GANDELOR.DAT"), fixture));
}

}  // namespace
}  // namespace gandelor::testing
