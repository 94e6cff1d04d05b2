/*
 * Runs one fixed amount through WithCurrency for the different outputs and compares the whole
 * text, leading blanks included, because the width is part of the result.
 */
#include "settings/MoneyUnit.h"

#include <gtest/gtest.h>

namespace gandelor {
namespace {

TEST(WithCurrency, NamesTheCurrencyAsEachOutputCanShowIt) {
    Settings euro;
    euro.Money = Currency::EUR;
    Settings euroPrinter = euro;
    // The byte that prints as a euro sign; without it the printer gets the three letters EUR.
    euroPrinter.PrinterEuro = 0xD5;
    Settings dmWithPrinterEuro;
    // A euro byte in the settings changes nothing as long as the currency is DM.
    dmWithPrinterEuro.PrinterEuro = 0xD5;
    struct Case {
        const Settings* In;
        MoneyOutput Output;
        std::string_view Shown;
    };
    const Settings dm;
    const Case cases[] = {
        {&dm, MoneyOutput::Screen, "  105.00 DM"},
        {&dm, MoneyOutput::Printer, "  105.00 DM"},
        {&dm, MoneyOutput::Text, "  105.00 DM"},
        {&dmWithPrinterEuro, MoneyOutput::Printer, "  105.00 DM"},
        // One cell for the sign: the figure moves into the cell it leaves.
        {&euro, MoneyOutput::Screen, "   105.00 \x7F"},
        {&euro, MoneyOutput::Printer, "  105.00 EUR"},
        {&euroPrinter, MoneyOutput::Printer, "   105.00 \xD5"},
        {&euroPrinter, MoneyOutput::Screen, "   105.00 \x7F"},
        {&euro, MoneyOutput::Text, "  105.00 \u20AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(WithCurrency("  105.00", *c.In, c.Output), c.Shown);
    }
}

}  // namespace
}  // namespace gandelor
