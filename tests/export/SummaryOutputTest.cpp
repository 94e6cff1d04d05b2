// The summary's table and JSON document, on a small record whose figures are easy to follow.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "export/Summary.h"
#include "export/SummaryJson.h"
#include "export/SummaryTable.h"

namespace gandelor {
namespace {

using namespace std::chrono;
using test::RecordBuilder;

// Two projects over a month end, one begun entry that counts nowhere yet.
const TimeDatabase& Fixture() {
    // Project 1 works 4:15 at 80 and 4:30 at 95 in March, which makes 525 minutes and 340.00 +
    // 427.50 = 767.50. Schmidt's 65 minutes at 95 round to 102.92. The last argument of an entry
    // picks its rate, counted from 1. The names are bytes of code page 437, and the e after \xE1
    // is written as \x65 because a hex escape would take a plain e as one more digit.
    static const TimeDatabase record =
        RecordBuilder()
            .Project(1, "B\x81ro M\x81ller, Umbau Stra\xE1\x65nseite")
            .Project(2, "Schmidt")
            .Rates({80, 95})
            .Billed(1, "1.3.1996 8:00", "12:15", 1)
            .Ended(1, "29.3.1996 13:00", "17:30", 2)
            .Ended(1, "1.4.1996 8:00", "10:00", 1)
            .Begun(1, "2.4.1996 8:00")
            .Ended(2, "4.3.1996 9:00", "10:05", 2)
            .Build();
    return record;
}

// The span points at the one static record, which outlives every call. With an empty request the
// summary goes by month and has no bounds; with default settings the billed minutes of this record
// equal the worked ones.
Summary FixtureSummary(SummaryRequest request = {}) {
    return Summarize(std::span(&Fixture(), 1), request, {});
}

// Cuts from each escape character through the next 'm', so it fits only sequences that end in 'm',
// as the colour ones do: "\x1b[1m" goes as a whole.
std::string WithoutColour(std::string text) {
    for (std::size_t escape; (escape = text.find('\x1b')) != std::string::npos;)
        text.erase(escape, text.find('m', escape) - escape + 1);
    return text;
}

// Two projects over a month end, for a pipe: columns as wide as their longest cell, the bar
// of the longest row full.
TEST(SummaryTable, AMonthlyTableWithBarsSumsAndTotal) {
    // The bars share one scale over the whole table, not one per month. The longest row, 525
    // minutes, fills 20 cells or 160 eighths; Schmidt's 65 minutes give 19.8, so 20 eighths or two
    // and a half cells, and April's 120 give 36.6, so 37 eighths or four cells and five eighths.
    // The text is compared as a whole, so any change of width, wording or blank shows here.
    EXPECT_EQ(SummaryTable(FixtureSummary(), {}, false),
              "Stunden und Betr\u00e4ge je Monat\n"
              "beendete Eintr\u00e4ge, jeder im Monat seines Beginns\n"
              "\n"
              " Nr Projekt                                               verrechnet  gearbeitet "
              "     Betrag\n"
              "M\u00e4rz 1996\n"
              "  1 B\u00fcro M\u00fcller, Umbau Stra\u00dfenseite "
              "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
              "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
              "        8:45        8:45   767.50 DM\n"
              "  2 Schmidt                         \u2588\u2588\u258C                 "
              "        1:05        1:05   102.92 DM\n"
              "    Summe                                                       9:50        9:50 "
              "  870.42 DM\n"
              "\n"
              "April 1996\n"
              "  1 B\u00fcro M\u00fcller, Umbau Stra\u00dfenseite \u2588\u2588\u2588\u2588\u258B"
              "               "
              "        2:00        2:00   160.00 DM\n"
              "    Summe                                                       2:00        2:00 "
              "  160.00 DM\n"
              "\n"
              "    Gesamt                                                     11:50       11:50 "
              " 1030.42 DM\n");
}

// Colour changes no character: the bars in cyan, headings and sums bold, each reset at once.
TEST(SummaryTable, EuroAmountsWithTheEuroSign) {
    Settings euro;
    // The currency changes only the sign behind an amount. The figures stay 767.50 and 1030.42 as
    // in marks, since nothing is converted.
    euro.Money = Currency::EUR;
    const std::string table = SummaryTable(FixtureSummary(), euro, false);
    // No DM may be left anywhere, neither in a sum nor in a single row.
    EXPECT_EQ(table.find("DM"), std::string::npos) << table;
    EXPECT_NE(table.find("8:45   767.50 \u20AC\n"), std::string::npos) << table;
    EXPECT_NE(table.find("11:50  1030.42 \u20AC\n"), std::string::npos) << table;
}

TEST(SummaryTable, ColourOnlyForATerminal) {
    // Week and year give other headings and groupings than the monthly table compared above, so
    // the colouring is tried on those too.
    for (const SummaryPeriod period : {SummaryPeriod::Week, SummaryPeriod::Year}) {
        const Summary summary = FixtureSummary({.Period = period});
        const std::string plain = SummaryTable(summary, {}, false);
        const std::string coloured = SummaryTable(summary, {}, true);
        EXPECT_EQ(plain.find('\x1b'), std::string::npos);
        // Equality after stripping shows that padding is counted without the escape sequences; if
        // they took part in the widths, the coloured columns would shift.
        EXPECT_EQ(WithoutColour(coloured), plain);
        EXPECT_NE(coloured.find("\x1b[36m\u2588"), std::string::npos) << coloured;
        EXPECT_NE(coloured.find("\x1b[1m    Gesamt"), std::string::npos) << coloured;
        // The reset has to come before the line's end, so that bold does not run on into whatever
        // the terminal prints next.
        EXPECT_TRUE(coloured.ends_with(" DM\x1b[0m\n")) << coloured;
    }
}

// Entries around a year end: the last day of 2026, and the last and first day of a week.
const TimeDatabase& YearEnd() {
    // By week the entries fall two and one, since 31.12.2026 and 3.1.2027 share week 53; by year
    // they fall one and two. A summary that mixed up the two calendars would therefore show.
    static const TimeDatabase record = RecordBuilder()
                                           .Projects(1)
                                           .Rates({60})
                                           .Ended(1, "31.12.2026 8:00", "9:00", 1)
                                           .Ended(1, "3.1.2027 8:00", "9:00", 1)
                                           .Ended(1, "4.1.2027 8:00", "9:00", 1)
                                           .Build();
    return record;
}

TEST(SummaryTable, PeriodTitlesAndBounds) {
    const std::span<const TimeDatabase> files(&YearEnd(), 1);
    struct Case {
        SummaryRequest Request;
        std::vector<std::string> Lines;  // in this order among the table's
        std::string Absent;
    };
    // Both bounds are inclusive: from 31.12.2026 keeps that day's entry, and up to 2.1.2027 drops
    // those of the 3rd and 4th. "\n2027\n" matches only a heading, because the title also names
    // the year in its date. In the last case no entry begins within the bounds, so a sentence
    // takes the place of rows and sums.
    const Case cases[] = {
        {{.Period = SummaryPeriod::Week},
         {"Stunden und Betr\u00e4ge je Woche\n",
          "beendete Eintr\u00e4ge, jeder in der Woche seines Beginns\n",
          "\nKW 53/2026, 28.12.2026 bis 03.01.2027\n", "\nKW 01/2027, 04.01.2027 bis 10.01.2027\n"},
         "Keine"},
        {{.Period = SummaryPeriod::Month, .From = year{2026} / December / 31},
         {"Stunden und Betr\u00e4ge je Monat ab 31.12.2026\n", "\nDezember 2026\n",
          "\nJanuar 2027\n"},
         "KW"},
        {{.Period = SummaryPeriod::Year, .To = year{2027} / January / 2},
         {"Stunden und Betr\u00e4ge je Jahr bis 02.01.2027\n",
          "beendete Eintr\u00e4ge, jeder im Jahr seines Beginns\n", "\n2026\n"},
         "\n2027\n"},
        {{.From = year{2027} / January / 1, .To = year{2027} / January / 2},
         {"Stunden und Betr\u00e4ge je Monat vom 01.01.2027 bis 02.01.2027\n",
          "\n\nKeine beendeten Eintr\u00e4ge.\n"},
         "Summe"},
    };
    for (const Case& c : cases) {
        const std::string table = SummaryTable(Summarize(files, c.Request, {}), {}, false);
        SCOPED_TRACE(table);
        std::size_t at = 0;
        // Each search resumes behind the previous match, which enforces the order. A text that
        // begins with a newline must start a line, and it cannot reuse the newline that ended the
        // match before it.
        for (const std::string& line : c.Lines) {
            const std::size_t found = table.find(line, at);
            // This must stop the test, because the next start is computed from the position found
            // and would be meaningless for npos.
            ASSERT_NE(found, std::string::npos) << line;
            at = found + line.size();
        }
        EXPECT_EQ(table.find(c.Absent), std::string::npos) << c.Absent;
    }
}

TEST(SummaryTable, BarsInEighthsOfTheLongestRow) {
    struct Case {
        std::int64_t Minutes;
        std::int64_t Longest;
        std::string Bar;  // without the blanks after it
    };
    // Nineteen full cells are kept aside on the way to twenty, for the row that falls just short
    // of the longest.
    std::string fullBar;
    for (int i = 0; i < 19; ++i) fullBar += "\u2588";
    const std::string nineteen = fullBar;
    fullBar += "\u2588";
    // A bar has 160 eighths, so the expected length is minutes * 160 / longest, rounded: 35 of 600
    // gives 9.33, thus one full cell and one eighth. One minute of 600 gives only 0.27 and is
    // raised to one eighth, while zero stays empty. A longest row of zero must not lead to a
    // division by it.
    const Case cases[] = {
        {600, 600, fullBar},
        {300, 600, "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"},
        {1, 600, "\u258F"},  // any time at all shows
        {0, 600, ""},
        {0, 0, ""},
        {28, 600, "\u2589"},  // 7.47 eighths
        {31, 600, "\u2588"},  // 8.27 eighths
        {35, 600, "\u2588\u258F"},
        {597, 600, nineteen + "\u2589"},  // only the longest row is full
        {45, 60,
         "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
         "\u2588\u2588"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Minutes) + " of " + std::to_string(c.Longest));
        const std::string bar = SummaryBar(c.Minutes, c.Longest);
        // For a bar of blanks only, find_last_not_of returns npos. The unsigned arithmetic then
        // wraps so that every character counts as a blank, and the substr below takes zero
        // characters.
        const std::size_t blanks = bar.size() - bar.find_last_not_of(' ') - 1;
        EXPECT_EQ(bar.substr(0, bar.find_last_not_of(' ') + 1), c.Bar);
        // A block character is three bytes in UTF-8 and a blank is one, so bytes are not cells.
        // For 35 of 600, six bytes make two cells, and 18 blanks complete the 20.
        const std::size_t cells = c.Bar.size() / 3 + blanks;
        EXPECT_EQ(cells, 20u) << "always 20 cells";
    }
}

TEST(SummaryJson, FiguresAsNumbersBesideTheirTexts) {
    // The paths are only listed in the document; the figures come from the summary, here built
    // from the single fixture record.
    const std::vector<std::filesystem::path> files = {"GANDELOR-Archiv/A.DAT", "GANDELOR.DAT"};
    // The upper bound drops project 1's April entry, so the grand total equals March's. Wages are
    // whole hundredths, 76750 + 10292 = 87042, and the texts beside them carry the same amount
    // with its decimal point. A bound that was not given is null rather than left out.
    EXPECT_EQ(
        SummaryJson(files, FixtureSummary({.To = year{1996} / March / 31}), {}),
        "{\"files\":[\"GANDELOR-Archiv/A.DAT\",\"GANDELOR.DAT\"],\n"
        "\"period\":\"month\",\"from\":null,\"to\":\"1996-03-31\",\n"
        "\"periods\":[\n"
        " {\"period\":\"1996-03\",\"first\":\"1996-03-01\",\"last\":\"1996-03-31\",\n"
        "  \"projects\":[\n"
        "   {\"project\":1,\"name\":\"B\u00fcro M\u00fcller, Umbau Stra\u00dfenseite\","
        "\"entries\":2,\"billedMinutes\":525,\"billed\":\"8:45\",\"realMinutes\":525,"
        "\"real\":\"8:45\",\"wage\":76750,\"wageText\":\"767.50\"},\n"
        "   {\"project\":2,\"name\":\"Schmidt\",\"entries\":1,\"billedMinutes\":65,"
        "\"billed\":\"1:05\",\"realMinutes\":65,\"real\":\"1:05\",\"wage\":10292,"
        "\"wageText\":\"102.92\"}],\n"
        "  \"total\":{\"entries\":3,\"billedMinutes\":590,\"billed\":\"9:50\",\"realMinutes\":590,"
        "\"real\":\"9:50\",\"wage\":87042,\"wageText\":\"870.42\"}}],\n"
        "\"total\":{\"entries\":3,\"billedMinutes\":590,\"billed\":\"9:50\",\"realMinutes\":590,"
        "\"real\":\"9:50\",\"wage\":87042,\"wageText\":\"870.42\"}\n"
        "}\n");
}

TEST(SummaryJson, EuroAmountsNameTheirCurrencyAfterTheFiles) {
    const std::vector<std::filesystem::path> files = {"GANDELOR.DAT"};
    Settings euro;
    euro.Money = Currency::EUR;
    const std::string dm = SummaryJson(files, FixtureSummary(), {});
    const std::string head = "{\"files\":[\"GANDELOR.DAT\"]";
    // Marks add no currency member, so the files are followed directly by the period. The
    // assertion guards the splice below, which cuts the document at exactly this place.
    ASSERT_TRUE(dm.starts_with(head + ",\n")) << dm;
    // Apart from the added member the euro document is the mark document unchanged, figures
    // included.
    EXPECT_EQ(SummaryJson(files, FixtureSummary(), euro),
              head + ",\"currency\":\"EUR\"" + dm.substr(head.size()));
}

TEST(SummaryJson, PeriodsByTheirIsoNames) {
    const std::span<const TimeDatabase> records(&YearEnd(), 1);
    const std::vector<std::filesystem::path> files = {"GANDELOR.DAT"};
    struct Case {
        SummaryPeriod Period;
        std::vector<std::string> Members;
    };
    // First and last are the calendar limits of the period, not those of its entries: 2026 runs
    // from January 1 although its only entry is on December 31. Week 53 reaches into 2027 and
    // still bears the year 2026.
    const Case cases[] = {
        {SummaryPeriod::Week,
         {"\"period\":\"week\"",
          "{\"period\":\"2026-W53\",\"first\":\"2026-12-28\",\"last\":\"2027-01-03\"",
          "{\"period\":\"2027-W01\",\"first\":\"2027-01-04\",\"last\":\"2027-01-10\""}},
        {SummaryPeriod::Year,
         {"\"period\":\"year\"",
          "{\"period\":\"2026\",\"first\":\"2026-01-01\",\"last\":\"2026-12-31\"",
          "{\"period\":\"2027\",\"first\":\"2027-01-01\",\"last\":\"2027-12-31\""}},
    };
    for (const Case& c : cases) {
        const std::string json =
            SummaryJson(files, Summarize(records, {.Period = c.Period}, {}), {});
        for (const std::string& member : c.Members)
            EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
    }
    // Without any record the document keeps all its members: an empty array of periods and a total
    // of zeros, so a reader needs no special case.
    EXPECT_EQ(SummaryJson(files, Summarize({}, {}, {}), {}),
              "{\"files\":[\"GANDELOR.DAT\"],\n"
              "\"period\":\"month\",\"from\":null,\"to\":null,\n"
              "\"periods\":[],\n"
              "\"total\":{\"entries\":0,\"billedMinutes\":0,\"billed\":\"0:00\",\"realMinutes\":0,"
              "\"real\":\"0:00\",\"wage\":0,\"wageText\":\"0.00\"}\n"
              "}\n");
}

}  // namespace
}  // namespace gandelor
