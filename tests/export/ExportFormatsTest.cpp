/*
 * Checks the three export formats, CSV, JSON and timeclock, on the text they produce. Most tests
 * take their entries from one of two fixed records, an everyday one and one around the clock
 * changes in Berlin, and compare rows or pieces of text with figures worked out by hand. CSV is
 * read back through a small reader of its own, ReadCsv, so that quoting is judged by what a
 * spreadsheet would see. Tests that compare moments with their offsets set the time zone first,
 * since the offset depends on it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RecordBuilder.h"
#include "ScopedTimeZone.h"
#include "export/CsvExport.h"
#include "export/ExportTexts.h"
#include "export/JsonExport.h"
#include "export/TimeclockExport.h"

namespace gandelor {
namespace {

using test::RecordBuilder;
using test::ScopedTimeZone;
using Rows = std::vector<std::vector<std::string>>;

// RFC 4180 as a spreadsheet reads it: fields in quotes may hold separators, doubled quotes and
// line breaks; every record ends in CR LF.
Rows ReadCsv(std::string_view text, char separator) {
    // Starts with one row of one empty field, and each separator or line end adds the next, so
    // rows.back().back() always exists.
    Rows rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = rows.back().back();
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // Two quotes inside a quoted field stand for one, and the second is skipped:
                // \"a\"\"b\" reads as a\"b. A quote with no second one after it ends the quoted
                // part.
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            EXPECT_TRUE(field.empty()) << "a quote inside an unquoted field";
            quoted = true;
        } else if (c == separator) {
            rows.back().emplace_back();
        } else if (c == '\r') {
            // At the very end substr gives the CR alone, so a missing LF fails the check without
            // reading past the text.
            EXPECT_EQ(text.substr(i, 2), "\r\n") << "CR without LF";
            ++i;
            rows.emplace_back(1);
        } else {
            EXPECT_NE(c, '\n') << "a bare LF ends no record";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    // The last CR LF has opened a row that must have stayed empty. It is checked, then dropped;
    // text without a final line end would still stand in it.
    EXPECT_EQ(rows.back(), std::vector<std::string>(1)) << "the last record ends in CR LF";
    rows.pop_back();
    return rows;
}

const TimeDatabase& Fixture() {
    // Names are in code page 437, where 0x81 is ü and 0x94 is ö. The d of Süd is written as \x64
    // because a plain d would be read as a further digit of the escape. Project 1 has a billed
    // block of entries 1 and 2 and an open one of 3 and 4, with a stretch over midnight and an
    // open begin; project 2 has an end before its begin.
    static const TimeDatabase record = RecordBuilder()
                                           .Project(1, "Meier, \"M\x81ller\" & S\x94hne")
                                           .Project(2, "Bau:  S\x81\x64")
                                           .Rates({45, 50})
                                           .Ended(1, "5.3.1996 7:30", "9:50", 1)
                                           .Billed(1, "6.3.1996 8:00", "8:01", 2)
                                           .Ended(1, "7.3.1996 22:30", "8.3.1996 1:15", 2)
                                           .Begun(1, "9.3.1996 8:00")
                                           .Ended(2, "5.3.1996 9:00", "8:00", 1)
                                           .Build();
    return record;
}

std::vector<ExportEntry> FixtureEntries() {
    return ExportEntries(std::span(&Fixture(), 1), {}, {});
}

// 5.3.1996 8:00 to 9:00 at 60 DM on project 1, named so.
std::vector<ExportEntry> HourOnProjectNamed(std::string_view cp437) {
    const TimeDatabase record =
        RecordBuilder().Project(1, cp437).Rates({60}).Ended(1, "5.3.1996 8:00", "9:00", 1).Build();
    return ExportEntries(std::span(&record, 1), {}, {});
}

TEST(CsvExport, RowsReadBackAsWritten) {
    // Fixes the offset at +00:00 whatever zone the machine is set to.
    const ScopedTimeZone utc("UTC");
    const Rows rows = ReadCsv(CsvText(FixtureEntries(), CsvStyle::Plain, {}), ',');
    // 2:20 at 45 DM is 105.00, one minute at 50 DM is 0.83, and their sum 105.83 stands only on
    // entry 2, which closes the block. The open begin has a block but neither an end nor figures.
    const Rows expected = {
        {"Projekt", "Projektname", "Eintrag", "Zustand", "Beginn", "Ende", "Minuten", "Dauer",
         "Satznummer", "Stundensatz", "Lohn", "Block", "Saldo"},
        {"1", "Meier, \"Müller\" & Söhne", "1", "abgerechnet", "1996-03-05T07:30:00+00:00",
         "1996-03-05T09:50:00+00:00", "140", "2:20", "1", "45.00", "105.00", "1", ""},
        {"1", "Meier, \"Müller\" & Söhne", "2", "abgerechnet", "1996-03-06T08:00:00+00:00",
         "1996-03-06T08:01:00+00:00", "1", "0:01", "2", "50.00", "0.83", "1", "105.83"},
        {"1", "Meier, \"Müller\" & Söhne", "3", "beendet", "1996-03-07T22:30:00+00:00",
         "1996-03-08T01:15:00+00:00", "165", "2:45", "2", "50.00", "137.50", "2", "137.50"},
        {"1", "Meier, \"Müller\" & Söhne", "4", "begonnen", "1996-03-09T08:00:00+00:00", "", "", "",
         "", "", "", "2", ""},
        {"2", "Bau:  Süd", "1", "beendet", "1996-03-05T09:00:00+00:00", "1996-03-05T08:00:00+00:00",
         "0", "0:00", "1", "45.00", "0.00", "1", "0.00"},
    };
    EXPECT_EQ(rows, expected);
}

Settings BillingRule(RoundingRule rule) {
    Settings settings;
    settings.Rounding = rule;
    return settings;
}

// Project 1 billed in quarter hours up, project 2 in tenths of an hour down.
Settings FixtureRounding() {
    Settings settings = BillingRule({.StepMinutes = 15, .Mode = RoundingMode::Up});
    // The project's own step and mode go before the general ones, so the two projects round in
    // opposite directions.
    settings.Projects[2] = {.StepMinutes = 6, .Mode = RoundingMode::Down};
    return settings;
}

TEST(CsvExport, BilledMinutesFollowTheRealOnesWhereARuleRounds) {
    const ScopedTimeZone utc("UTC");
    const Rows rows =
        ReadCsv(CsvText(ExportEntries(std::span(&Fixture(), 1), {}, FixtureRounding()),
                        CsvStyle::Plain, FixtureRounding()),
                ',');
    const std::string name = "Meier, \"Müller\" & Söhne";
    // 140 minutes are billed as 150 and 1 as 15, giving 112.50 and 12.50 and a balance of 125.00;
    // 165 is already eleven quarter hours and stays. The duration column keeps showing the real
    // 2:20.
    const Rows expected = {
        {"Projekt", "Projektname", "Eintrag", "Zustand", "Beginn", "Ende", "Minuten",
         "Minuten verrechnet", "Dauer", "Satznummer", "Stundensatz", "Lohn", "Block", "Saldo"},
        {"1", name, "1", "abgerechnet", "1996-03-05T07:30:00+00:00", "1996-03-05T09:50:00+00:00",
         "140", "150", "2:20", "1", "45.00", "112.50", "1", ""},
        {"1", name, "2", "abgerechnet", "1996-03-06T08:00:00+00:00", "1996-03-06T08:01:00+00:00",
         "1", "15", "0:01", "2", "50.00", "12.50", "1", "125.00"},
        {"1", name, "3", "beendet", "1996-03-07T22:30:00+00:00", "1996-03-08T01:15:00+00:00", "165",
         "165", "2:45", "2", "50.00", "137.50", "2", "137.50"},
        {"1", name, "4", "begonnen", "1996-03-09T08:00:00+00:00", "", "", "", "", "", "", "", "2",
         ""},
        {"2", "Bau:  Süd", "1", "beendet", "1996-03-05T09:00:00+00:00", "1996-03-05T08:00:00+00:00",
         "0", "0", "0:00", "1", "45.00", "0.00", "1", "0.00"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(JsonExport, BilledTimeBesideTheDurationWhereARuleRounds) {
    const ScopedTimeZone utc("UTC");
    const std::vector<ExportEntry> entries =
        ExportEntries(std::span(&Fixture(), 1), {}, FixtureRounding());
    // The entries are rounded already; the settings passed here decide whether the billed fields
    // are written. The last check shows it: the same entries with default settings have no
    // billedMinutes.
    const std::string json = JsonText({}, {}, entries, FixtureRounding());
    EXPECT_NE(json.find("\"durationMinutes\":140,\"duration\":\"2:20\",\"billedMinutes\":150,"
                        "\"billed\":\"2:30\",\"timeSumMinutes\":150,"),
              std::string::npos)
        << json;
    // The block's time sum is of billed minutes, 150 + 15, and 12500 is its balance in pfennigs.
    EXPECT_NE(json.find("\"timeSumMinutes\":165,\"timeSum\":\"2:45\",\"balance\":12500,"),
              std::string::npos)
        << "the block of the billed wages: " << json;
    EXPECT_EQ(JsonText({}, {}, entries, Settings()).find("billedMinutes"), std::string::npos);
}

TEST(ExportColumns, BilledMinutesShownOnlyWhereSomeRuleRounds) {
    // A project's rule may set the step or the mode alone. A step of 1 rounds nothing in any mode,
    // so a mode by itself leaves the column hidden, while a single project with a larger step
    // brings it in. One project back at a step of 1 does not hide it, as the others still round by
    // 10.
    Settings perProject;
    perProject.Projects[3] = {.StepMinutes = 6, .Mode = std::nullopt};
    Settings exactProject = BillingRule({.StepMinutes = 10, .Mode = RoundingMode::Down});
    exactProject.Projects[3] = {.StepMinutes = 1, .Mode = std::nullopt};
    Settings modeOnly;
    modeOnly.Projects[3] = {.StepMinutes = std::nullopt, .Mode = RoundingMode::Down};
    const struct {
        const char* what;
        Settings settings;
        BilledMinutes expected;
    } cases[] = {
        {"start values", Settings(), BilledMinutes::Hidden},
        {"exact in any mode", BillingRule({.StepMinutes = 1, .Mode = RoundingMode::HalfUp}),
         BilledMinutes::Hidden},
        {"a mode without a step", modeOnly, BilledMinutes::Hidden},
        {"the billing's step", BillingRule({.StepMinutes = 60}), BilledMinutes::Shown},
        {"one project's step", perProject, BilledMinutes::Shown},
        {"a step that one project leaves", exactProject, BilledMinutes::Shown},
    };
    for (const auto& c : cases) EXPECT_EQ(BilledMinutesFor(c.settings), c.expected) << c.what;
}

// Berlin sets its clocks back on 25.10.2026 at 3:00 to 2:00 and forward on 29.3.2026.
std::vector<ExportEntry> ClockChangeEntries() {
    // The first entry reads as 4 hours on the clock but lasts 5, as the hour from 2:00 to 3:00
    // comes twice. The second begins in the first pass of that hour and ends in the second: 10
    // minutes up to 3:00 and 10 more from 2:00. In spring the same readings, 23:30 to 3:30, last
    // only 3 hours.
    static const TimeDatabase record = RecordBuilder()
                                           .Projects(2)
                                           .Rates({60})
                                           .Ended(1, "24.10.2026 23:30", "25.10.2026 3:30", 1)
                                           .Ended(1, "25.10.2026 2:50", "2:10", 1)
                                           .Ended(2, "28.3.2026 23:30", "29.3.2026 3:30", 1)
                                           .Begun(2, "5.7.2026 8:00")
                                           .Build();
    return ExportEntries(std::span(&record, 1), {}, {});
}

TEST(CsvExport, MomentsCarryTheOffsetTheDurationReadThemWith) {
    const ScopedTimeZone berlin("Europe/Berlin");
    const Rows rows = ReadCsv(CsvText(ClockChangeEntries(), CsvStyle::Plain, {}), ',');
    ASSERT_EQ(rows.size(), 5u);
    const Rows expected = {
        {"2026-10-24T23:30:00+02:00", "2026-10-25T03:30:00+01:00", "300", "5:00", "300.00"},
        {"2026-10-25T02:50:00+02:00", "2026-10-25T02:10:00+01:00", "20", "0:20", "20.00"},
        {"2026-03-28T23:30:00+01:00", "2026-03-29T03:30:00+02:00", "180", "3:00", "180.00"},
        {"2026-07-05T08:00:00+02:00", "", "", "", ""},
    };
    // Row 0 holds the headings, hence the shift by one in expected. The columns picked are begin,
    // end, minutes, duration and wage; at 60 DM an hour the wage equals the minutes.
    for (std::size_t row = 1; row < rows.size(); ++row) {
        const auto& r = rows[row];
        EXPECT_EQ((std::vector<std::string>{r[4], r[5], r[6], r[7], r[10]}), expected[row - 1])
            << "row " << row;
    }
}

TEST(JsonExport, MomentsCarryTheOffsetTheDurationReadThemWith) {
    const ScopedTimeZone berlin("Europe/Berlin");
    const std::string json = JsonText({}, {}, ClockChangeEntries(), {});
    // Each piece is a run of neighbouring fields, so their order is checked along with the values.
    // The sum of 320 minutes is 300 + 20, and the open begin's object closes right after its
    // begin.
    for (const std::string_view piece : {
             R"("begin":"2026-10-24T23:30:00+02:00","end":"2026-10-25T03:30:00+01:00",)"
             R"("durationMinutes":300,"duration":"5:00")",
             R"("begin":"2026-10-25T02:50:00+02:00","end":"2026-10-25T02:10:00+01:00",)"
             R"("durationMinutes":20,"duration":"0:20","timeSumMinutes":320)",
             R"("timeSum":"5:20","balance":32000,"balanceText":"320.00"})",
             R"("begin":"2026-03-28T23:30:00+01:00","end":"2026-03-29T03:30:00+02:00",)"
             R"("durationMinutes":180)",
             R"("state":"begonnen","billingMark":false,"block":1,)"
             R"("begin":"2026-07-05T08:00:00+02:00"})",
         })
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\nin\n" << json;
}

TEST(IsoMomentText, OffsetsEastAndWestInHoursAndMinutes) {
    const StampParts moment{.Year = 2026, .Month = 3, .Day = 5, .Hour = 9, .Minute = 5};
    // Offsets are in minutes east of UTC. 345 is 5 hours and 45 minutes; -210 is written -03:30,
    // with one sign for the whole and the minutes counted without it.
    const std::pair<int, std::string_view> cases[] = {
        {0, "2026-03-05T09:05:00+00:00"},    {60, "2026-03-05T09:05:00+01:00"},
        {345, "2026-03-05T09:05:00+05:45"},  {-210, "2026-03-05T09:05:00-03:30"},
        {-600, "2026-03-05T09:05:00-10:00"}, {840, "2026-03-05T09:05:00+14:00"},
    };
    for (const auto& [offset, text] : cases) EXPECT_EQ(IsoMomentText(moment, offset), text);
}

TEST(CsvExport, GermanFormUsesSemicolonsAndDecimalCommas) {
    // Read with the semicolon as separator, the decimal commas stay inside their fields.
    const Rows rows = ReadCsv(CsvText(FixtureEntries(), CsvStyle::German, {}), ';');
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1][1], "Meier, \"Müller\" & Söhne");
    EXPECT_EQ(rows[2][9], "50,00");
    EXPECT_EQ(rows[2][10], "0,83");
    EXPECT_EQ(rows[2][12], "105,83");
}

// A German spreadsheet takes a file without the byte order mark for Windows-1252.
TEST(CsvExport, OnlyTheGermanFormStartsWithAByteOrderMark) {
    EXPECT_TRUE(
        CsvText(FixtureEntries(), CsvStyle::German, {}).starts_with("\xEF\xBB\xBFProjekt;"));
    // The mark and the headings come even where there are no entries.
    EXPECT_TRUE(CsvText({}, CsvStyle::German, {}).starts_with("\xEF\xBB\xBFProjekt;"));
    EXPECT_TRUE(CsvText(FixtureEntries(), CsvStyle::Plain, {}).starts_with("Projekt,"));
}

// In euro a last column names the currency; every other field stays as in DM.
TEST(CsvExport, EuroAmountsNameTheirCurrencyInALastColumn) {
    const ScopedTimeZone utc("UTC");
    Settings euro;
    euro.Money = Currency::EUR;
    for (const CsvStyle style : {CsvStyle::Plain, CsvStyle::German}) {
        const char separator = style == CsvStyle::German ? ';' : ',';
        const Rows dm = ReadCsv(CsvText(FixtureEntries(), style, {}), separator);
        const Rows rows = ReadCsv(CsvText(FixtureEntries(), style, euro), separator);
        ASSERT_EQ(rows.size(), dm.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The DM row with one field more is what the euro row must be, so amounts are not
            // converted: only the name of the currency is added.
            std::vector<std::string> expected = dm[i];
            expected.push_back(i == 0 ? "Waehrung" : "EUR");
            EXPECT_EQ(rows[i], expected) << i;
        }
    }
}

TEST(CsvExport, EveryFieldReadsBackOnRandomNames) {
    std::mt19937 random(437);
    for (int run = 0; run < 200; ++run) {
        TimeDatabase record = RecordBuilder().Rates({7}).Build();
        std::string name;
        // Leaves out byte 0 but takes in quotes, both separators, CR and LF, so that quoting is
        // tried in many mixtures.
        for (int i = 0; i < 40; ++i)
            name += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
        record.setName(1, name);
        record.setState(1, 1, EntryState::Ended);
        record.setRateNumber(1, 1, 1);
        const auto entries = ExportEntries(std::span(&record, 1), {}, {});
        for (const CsvStyle style : {CsvStyle::Plain, CsvStyle::German}) {
            const Rows rows =
                ReadCsv(CsvText(entries, style, {}), style == CsvStyle::German ? ';' : ',');
            ASSERT_EQ(rows.size(), 2u);
            ASSERT_EQ(rows[1].size(), 13u);
            // The name is compared in the form the entry holds, not with the raw bytes drawn
            // above. Where it begins with one of these four signs, an apostrophe is expected
            // before it.
            const bool formula =
                std::string_view("=+-@").find(entries[0].Name.front()) != std::string_view::npos;
            EXPECT_EQ(rows[1][1], (formula ? "'" : "") + entries[0].Name);
        }
    }
}

// A spreadsheet would run these names as formulas (and fetch or compute with them).
TEST(CsvExport, NamesThatBeginLikeFormulasStayText) {
    struct Case {
        std::string_view Cp437;
        std::string_view Cell;
    };
    // The sign counts only at the start: the = inside the fifth name changes nothing. A name that
    // begins with an apostrophe gets no second one.
    const Case cases[] = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"+49 30 1234", "'+49 30 1234"},
        {"-2+3", "'-2+3"},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"Meier = M\x81ller", "Meier = Müller"},
        {"'Zitat'", "'Zitat'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cp437);
        const std::vector<ExportEntry> entries = HourOnProjectNamed(c.Cp437);
        for (const CsvStyle style : {CsvStyle::Plain, CsvStyle::German}) {
            const Rows rows =
                ReadCsv(CsvText(entries, style, {}), style == CsvStyle::German ? ';' : ',');
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1][1], c.Cell);
            EXPECT_EQ(rows[1][10], style == CsvStyle::German ? "60,00" : "60.00")
                << "numbers stay numbers";
        }
    }
}

TEST(TimeclockExport, EntriesOfAllProjectsInTimeOrderOpenBeginsLast) {
    // Project 2's entry of 9:00 comes between two of project 1, as the order is by begin and not
    // by project. Its end reads before its begin and is written as the begin, which counts no
    // time. The colon in its name becomes a dot, as a colon would start a sub-account, and the two
    // blanks become one. The open begin has an i line with no o line after it.
    EXPECT_EQ(TimeclockText(FixtureEntries()),
              "i 1996/03/05 07:30:00 Projekte:1 Meier, \"Müller\" & Söhne  Eintrag 1\n"
              "o 1996/03/05 09:50:00\n"
              "i 1996/03/05 09:00:00 Projekte:2 Bau. Süd  Eintrag 1\n"
              "o 1996/03/05 09:00:00\n"
              "i 1996/03/06 08:00:00 Projekte:1 Meier, \"Müller\" & Söhne  Eintrag 2\n"
              "o 1996/03/06 08:01:00\n"
              "i 1996/03/07 22:30:00 Projekte:1 Meier, \"Müller\" & Söhne  Eintrag 3\n"
              "o 1996/03/08 01:15:00\n"
              "i 1996/03/09 08:00:00 Projekte:1 Meier, \"Müller\" & Söhne  Eintrag 4\n");
}

// The timeclock file keeps the local clock readings that hledger and ledger count; an end that
// reads before its begin, as in the hour the clock repeats, counts no time there.
TEST(TimeclockExport, LocalReadingsOverClockChanges) {
    const ScopedTimeZone berlin("Europe/Berlin");
    // The entry from 2:50 to 2:10 is written as ending at 2:50. The begin of July stands after the
    // entries of October because it is still open.
    EXPECT_EQ(TimeclockText(ClockChangeEntries()),
              "i 2026/03/28 23:30:00 Projekte:2 Projekt 2  Eintrag 1\n"
              "o 2026/03/29 03:30:00\n"
              "i 2026/10/24 23:30:00 Projekte:1 Projekt 1  Eintrag 1\n"
              "o 2026/10/25 03:30:00\n"
              "i 2026/10/25 02:50:00 Projekte:1 Projekt 1  Eintrag 2\n"
              "o 2026/10/25 02:50:00\n"
              "i 2026/07/05 08:00:00 Projekte:2 Projekt 2  Eintrag 2\n");
}

// hledger ends an account name at two blanks, and a no-break space (code page 437's 0xFF) is a
// blank to it.
TEST(TimeclockExport, EveryBlankANameHoldsIsOneBlankBetweenWords) {
    struct Case {
        std::string_view Cp437;
        std::string_view Account;
    };
    // Blanks at either end vanish, and a name of nothing but blanks leaves just the project's
    // number. The last case holds ÿ, byte 0x98 here but U+00FF in Unicode: it must stay a letter,
    // though its code point equals the byte of the no-break space.
    const Case cases[] = {
        {"\xFFKunde Meier", "Projekte:1 Kunde Meier"},
        {"Bau\xFF\xFFS\x81\x64", "Projekte:1 Bau Süd"},
        {"Bau \xFF S\x81\x64\xFF", "Projekte:1 Bau Süd"},
        {"\xFF \xFF", "Projekte:1"},
        {"\x98\xFF", "Projekte:1 ÿ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cp437);
        EXPECT_EQ(TimeclockText(HourOnProjectNamed(c.Cp437)),
                  "i 1996/03/05 08:00:00 " + std::string(c.Account) +
                      "  Eintrag 1\no 1996/03/05 09:00:00\n");
    }
}

// Every string of a JSON document must be UTF-8 without raw control characters; file names are
// whatever bytes the file system holds.
TEST(JsonExport, StringsAreValidUtf8WithControlsEscaped) {
    struct Case {
        std::string_view Text;
        std::string_view Literal;
    };
    // A sequence that starts well and breaks off becomes one replacement character, while bytes
    // that can form no sequence become one each: the surrogate's three bytes give three. Byte 0x7f
    // passes unchanged, since JSON asks for escapes only below 0x20, besides the quote and the
    // backslash.
    const Case cases[] = {
        {"ARCHIV\tM\u00e4rz.DAT", "\"ARCHIV\\u0009M\u00e4rz.DAT\""},
        {"\"\\\r\n\x1f\x7f", "\"\\\"\\\\\\u000d\\u000a\\u001f\x7f\""},
        {"M\xe4rz.DAT", "\"M\uFFFDrz.DAT\""},                  // Latin-1
        {"\xc3", "\"\uFFFD\""},                                // cut short at the end
        {"\xe2\x82x", "\"\uFFFDx\""},                          // cut short: one replacement
        {"\xc0\xaf", "\"\uFFFD\uFFFD\""},                      // overlong
        {"\xed\xa0\x80", "\"\uFFFD\uFFFD\uFFFD\""},            // a surrogate
        {"\xf4\x90\x80\x80", "\"\uFFFD\uFFFD\uFFFD\uFFFD\""},  // beyond U+10FFFF
        {"\xf0\x9f\x98\x80\xbf", "\"\U0001F600\uFFFD\""},      // a lone continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Literal);
        EXPECT_EQ(JsonString(c.Text), c.Literal);
    }
}

TEST(JsonExport, EuroAmountsNameTheirCurrencyAfterTheFiles) {
    const std::vector<std::filesystem::path> paths = {"GANDELOR.DAT"};
    Settings euro;
    euro.Money = Currency::EUR;
    const std::string dm = JsonText(paths, RateList(Fixture()), FixtureEntries(), {});
    // Everything up to the file list must be the same in both currencies, so the DM text can be
    // cut here and the currency field set in between. The DM text itself must not name a currency.
    const std::string files = R"({"files":["GANDELOR.DAT"])";
    ASSERT_TRUE(dm.starts_with(files + ",\n")) << dm;
    EXPECT_EQ(dm.find("currency"), std::string::npos);
    EXPECT_EQ(JsonText(paths, RateList(Fixture()), FixtureEntries(), euro),
              files + R"(,"currency":"EUR")" + dm.substr(files.size()));
}

TEST(JsonExport, ProjectsEntriesAndBlocks) {
    const ScopedTimeZone utc("UTC");
    const std::vector<std::filesystem::path> paths = {"GANDELOR.DAT"};
    const std::string json = JsonText(paths, RateList(Fixture()), FixtureEntries(), {});
    // The pieces show amounts twice, in pfennigs and as text: 10500 + 83 gives 10583 and 105.83.
    // Block 2 reaches to entry 4, the open begin, yet its time sum of 165 minutes comes from entry
    // 3 alone.
    for (
        const std::string_view piece : {
            R"("files":["GANDELOR.DAT"])",
            R"("rates":[{"number":1,"rate":45,"text":"45,-"},{"number":2,"rate":50,"text":"50,-"}])",
            R"("name":"Meier, \"Müller\" & Söhne")",
            R"({"number":2,"state":"abgerechnet","billingMark":true,"block":1,)"
            R"("begin":"1996-03-06T08:00:00+00:00","end":"1996-03-06T08:01:00+00:00","durationMinutes":1,)"
            R"("duration":"0:01","timeSumMinutes":141,"timeSum":"2:21","rateNumber":2,"rate":50,)"
            R"("wage":83,"wageText":"0.83","balance":10583,"balanceText":"105.83"})",
            R"({"number":4,"state":"begonnen","billingMark":false,"block":2,)"
            R"("begin":"1996-03-09T08:00:00+00:00"})",
            R"({"number":1,"billed":true,"firstEntry":1,"lastEntry":2,"timeSumMinutes":141,)"
            R"("timeSum":"2:21","balance":10583,"balanceText":"105.83"})",
            R"({"number":2,"billed":false,"firstEntry":3,"lastEntry":4,"timeSumMinutes":165,)"
            R"("timeSum":"2:45","balance":13750,"balanceText":"137.50"})",
        })
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\nin\n" << json;
}

}  // namespace
}  // namespace gandelor
