/*
 * Pins down the text of single report lines, on the screen and on the printer, down to the column.
 * A sample entry is filled in by hand and changed per test, so no database or time arithmetic is
 * involved and the fields need not agree with each other. EntryLine is checked for columns,
 * overflow, the dash and the currency, while MoneyText and BalanceText are checked on plain
 * amounts in Pfennig.
 */
#include "report/ReportLines.h"

#include <gtest/gtest.h>

#include <string>

namespace gandelor {
namespace {

// Slot 10 makes the line end in a dash. The wage fits the duration, 30:40 at 120 being 3680.00,
// but the formatter just prints what it is given.
ReportEntry TenthEntry() {
    return {.Slot = 10,
            .Begin = {.Year = 1996, .Month = 11, .Day = 9, .Hour = 7, .Minute = 5},
            .End = {.Year = 1996, .Month = 11, .Day = 10, .Hour = 13, .Minute = 45},
            .RealDuration = {30, 40},
            .Duration = {30, 40},
            .TimeSum = {41, 15},
            .RateNumber = 3,
            .Rate = 120,
            .Wage = 3680'00,
            .BlockBalance = {}};
}

TEST(EntryLine, FieldsInTheirColumns) {
    struct Field {
        int screenColumn;
        int printerColumn;
        std::string text;
    };
    // Columns count from 1, and the screen line begins in column 4, hence the two different
    // subtractions below. The blanks in the texts are part of the check, as they fix the gaps
    // between fields.
    const Field fields[] = {
        {4, 1, "09.11.1996   7:05   "}, {24, 21, "10.11.1996  13:45   "},
        {44, 41, "30:40   "},           {52, 49, "41:15"},
        {60, 58, "3=120,- "},           {68, 68, " 3680.00 DM-"},
    };
    const std::string screen = EntryLine(TenthEntry(), LineFormat::Screen, {});
    const std::string printer = EntryLine(TenthEntry(), LineFormat::Printer, {});
    for (const Field& f : fields) {
        EXPECT_EQ(screen.substr(f.screenColumn - 4, f.text.size()), f.text) << screen;
        EXPECT_EQ(printer.substr(f.printerColumn - 1, f.text.size()), f.text) << printer;
    }
    // The screen line has 76 characters and ends in column 79, the same column as the printer's.
    EXPECT_EQ(screen.size(), 79u - 3);
    EXPECT_EQ(printer.size(), 79u);
}

TEST(EntryLine, WholeLines) {
    ReportEntry entry = TenthEntry();
    entry.Slot = 1;
    entry.Begin = {.Year = 1996, .Month = 3, .Day = 5, .Hour = 10, .Minute = 0};
    entry.End = {.Year = 1996, .Month = 3, .Day = 5, .Hour = 9, .Minute = 0};
    // RealDuration keeps its 30:40, yet the line must show 0:00: the billed Duration is the one
    // printed.
    entry.Duration = {};
    entry.TimeSum = {2, 5};
    entry.RateNumber = 1;
    entry.Rate = 50;
    entry.Wage = 0;
    EXPECT_EQ(EntryLine(entry, LineFormat::Screen, {}),
              "05.03.1996  10:00   05.03.1996   9:00    0:00    2:05   1= 50,-     0.00 DM");
    EXPECT_EQ(EntryLine(entry, LineFormat::Printer, {}),
              "05.03.1996  10:00   05.03.1996   9:00    0:00    2:05    1= 50,-       0.00 DM");
}

// Field widths are minimums. A value that is too long is printed in full and shifts what follows,
// so no digit of a time or an amount is lost.
TEST(EntryLine, WideValuesPushTheRestRight) {
    ReportEntry entry = TenthEntry();
    entry.Slot = 12;
    entry.Duration = {123, 5};
    entry.TimeSum = {1234, 0};
    entry.RateNumber = 12;
    entry.Rate = 1500;
    entry.Wage = 123456'78;
    EXPECT_EQ(EntryLine(entry, LineFormat::Screen, {}),
              "09.11.1996   7:05   10.11.1996  13:45   123:05   1234:00   12=1500,- 123456.78 DM");
    EXPECT_EQ(
        EntryLine(entry, LineFormat::Printer, {}),
        "09.11.1996   7:05   10.11.1996  13:45   123:05   1234:00    12=1500,-   123456.78 DM");
}

TEST(EntryLine, EveryTenthEntryEndsInADash) {
    for (const int slot : {1, 9, 10, 11, 19, 20, 21, 25}) {
        ReportEntry entry = TenthEntry();
        entry.Slot = slot;
        for (const LineFormat format : {LineFormat::Screen, LineFormat::Printer}) {
            const std::string line = EntryLine(entry, format, {});
            EXPECT_EQ(line.ends_with(" DM-"), slot % 10 == 0) << slot << ": " << line;
            // Apart from the dash nothing may follow the currency, not even a blank.
            EXPECT_TRUE(line.ends_with(" DM-") || line.ends_with(" DM")) << line;
        }
    }
}

// The euro sign takes one cell: the wage moves one cell right and every other column stays.
TEST(EntryLine, InEuroTheColumnsStay) {
    Settings euro;
    euro.Money = Currency::EUR;
    // Copied before the printer byte is set, so euro itself still stands for a printer without the
    // sign and prints EUR. That form leaves the amount where it is with DM and makes the line one
    // character longer.
    Settings euroPrinter = euro;
    euroPrinter.PrinterEuro = 0xD5;
    EXPECT_EQ(EntryLine(TenthEntry(), LineFormat::Screen, euro),
              "09.11.1996   7:05   10.11.1996  13:45   30:40   41:15   3=120,-   3680.00 \x7F-");
    EXPECT_EQ(EntryLine(TenthEntry(), LineFormat::Printer, euroPrinter),
              "09.11.1996   7:05   10.11.1996  13:45   30:40   41:15    3=120,-     3680.00 \xD5-");
    EXPECT_EQ(EntryLine(TenthEntry(), LineFormat::Printer, euro),
              "09.11.1996   7:05   10.11.1996  13:45   30:40   41:15    3=120,-    3680.00 EUR-");
    EXPECT_EQ(EntryLine(TenthEntry(), LineFormat::Screen, euro).size(),
              EntryLine(TenthEntry(), LineFormat::Screen, {}).size());
    EXPECT_EQ(BalanceText(420'83, LineFormat::Screen, euro), "Saldo:    420.83 \x7F");
    EXPECT_EQ(BalanceText(420'83, LineFormat::Printer, euro), "Saldo:   420.83 EUR");
    EXPECT_EQ(BalanceText(420'83, LineFormat::Printer, euroPrinter), "Saldo:    420.83 \xD5");
}

TEST(MoneyText, EightPositionsTwoDecimals) {
    EXPECT_EQ(MoneyText(0), "    0.00");
    EXPECT_EQ(MoneyText(5), "    0.05");
    EXPECT_EQ(MoneyText(83), "    0.83");
    EXPECT_EQ(MoneyText(105'00), "  105.00");
    // The largest amount that fits the eight positions; one Pfennig more takes nine.
    EXPECT_EQ(MoneyText(99999'99), "99999.99");
    EXPECT_EQ(MoneyText(100000'00), "100000.00");
    // The sign has to be kept separately from the whole part, since -5 / 100 is 0 and carries no
    // minus.
    EXPECT_EQ(MoneyText(-5), "   -0.05");
    EXPECT_EQ(BalanceText(420'83, LineFormat::Screen, {}), "Saldo:   420.83 DM");
}

}  // namespace
}  // namespace gandelor
