/*
 * Feeds argument lists for the export, status and summary modes through the parser and compares
 * the run it asks for with one line of text. ExpectRuns turns each result into that text with
 * Described, so accepted runs and refusals are checked in the same tables. The text lists its
 * parts in a fixed order, whatever the order of the arguments. Nothing is exported here; only the
 * request is checked.
 */
#include "cli/ExportCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GandelorRunFixture.h"

namespace gandelor::cli {
namespace {

// Project numbers may have a leading blank and a $ for hexadecimal, and repeated ones are kept, so
// "3" and " $3" give "3 3". The first "--" ends the options: after it "--open", "-" and even a
// second "--" are file names.
TEST(ExportArguments, FormatOptionsAndFilesInAnyOrder) {
    const CommandLineCase cases[] = {
        {{"--export", "csv"}, "export csv"},
        {{"--export", "timeclock", "A.DAT", "--project", "3", "--project", " $3", "B.DAT"},
         "export timeclock projects 3 3 files A.DAT B.DAT"},
        {{"--export", "csv", "--open", "--german", "--project", "-1"},
         "export csv projects -1 open german"},  // the files decide which projects exist
        {{"--export", "json", "--open", "--open"}, "export json open"},
        {{"--export", "csv", "--", "--open", "-", "--"}, "export csv files --open - --"},
        {{"--export", "csv", "--project", "2", "--", "--project"},
         "export csv projects 2 files --project"},
        {{"--status"}, "status"},
        {{"--status", "--json", "--json"}, "status json"},
    };
    ExpectRuns(cases);
}

// The format must follow --export directly and in lower case, so "--open" in its place is taken
// for a format. --project likewise takes whatever comes next as its number. Arguments are judged
// from left to right: in "--all --project" the unknown option is reported and not the missing
// number.
TEST(ExportArguments, RefusalsTellTheFirstFaultOnALineOfItsOwn) {
    const CommandLineCase cases[] = {
        {{"--export"}, "refusal: Exportformat fehlt: csv, json oder timeclock.\n"},
        {{"--export", "xml"},
         "refusal: Unbekanntes Exportformat \u201exml\u201c: csv, json oder timeclock.\n"},
        {{"--export", "CSV"},
         "refusal: Unbekanntes Exportformat \u201eCSV\u201c: csv, json oder timeclock.\n"},
        {{"--export", "--open", "csv"},
         "refusal: Unbekanntes Exportformat \u201e--open\u201c: csv, json oder timeclock.\n"},
        {{"--export", "csv", "--project"}, "refusal: Projektparameter fehlt !\n"},
        {{"--export", "csv", "--project", "x"},
         "refusal: Projektparameter mu\u00df numerisch sein !\n"},
        {{"--export", "csv", "--project", "--open"},
         "refusal: Projektparameter mu\u00df numerisch sein !\n"},
        {{"--export", "json", "--german"}, "refusal: --german gilt nur f\u00fcr das Format csv.\n"},
        {{"--export", "csv", "--all"}, "refusal: Unbekannte Option \u201e--all\u201c.\n"},
        {{"--export", "csv", "--all", "--project"},
         "refusal: Unbekannte Option \u201e--all\u201c.\n"},
        {{"--export", "csv", "-"}, "refusal: Unbekannte Option \u201e-\u201c.\n"},
        {{"--status", "--csv"}, "refusal: Unbekannte Option \u201e--csv\u201c.\n"},
        {{"--status", "GANDELOR.DAT"}, "refusal: Unbekannte Option \u201eGANDELOR.DAT\u201c.\n"},
    };
    ExpectRuns(cases);
}

// Month is the default period. A repeated period or bound replaces the earlier one, so the second
// --from, 29.02.2024, wins over 01.01.2026. Both bounds may name the same day, and one of them may
// stay open.
TEST(SummaryArguments, PeriodBoundsAndFilesInAnyOrder) {
    const CommandLineCase cases[] = {
        {{"--summary"}, "summary month"},
        {{"--summary", "--week"}, "summary week"},
        {{"--summary", "--year", "--json", "A.DAT"}, "summary year json files A.DAT"},
        {{"--summary", "--week", "--year"}, "summary year"},  // the last one counts
        {{"--summary", "--from", "5.3.1996"}, "summary month 1996-3-5 to open"},
        {{"--summary", "--to", "1996-03-05"}, "summary month open to 1996-3-5"},
        {{"--summary", "--from", "01.01.2026", "--to", "31.12.2026", "--from", "29.02.2024"},
         "summary month 2024-2-29 to 2026-12-31"},
        {{"--summary", "--from", "5.3.1996", "--to", "5.3.1996"},
         "summary month 1996-3-5 to 1996-3-5"},
        {{"--summary", "B.DAT", "--", "--year"}, "summary month files B.DAT --year"},
    };
    ExpectRuns(cases);
}

TEST(SummaryArguments, RefusalsNameTheDayOrOptionAtFault) {
    // Builds the whole refusal around the text as it was typed, because the message quotes the
    // argument and not a parsed date.
    const auto invalid = [](std::string_view day) {
        return "refusal: Ung\u00fcltiges Datum \u201e" + std::string(day) +
               "\u201c: TT.MM.JJJJ oder JJJJ-MM-TT.\n";
    };
    // A day must exist in the calendar: 29.2.2026 is refused, while the leap day 29.02.2024 is
    // accepted above. The dotted form takes single digits but wants a four-digit year; the form
    // with hyphens wants two digits each for month and day, so 1996-3-5 fails where 1996-03-05
    // passes. The check for an empty period needs both bounds, here the 6th after the 5th.
    const CommandLineCase cases[] = {
        {{"--summary", "--from"}, "refusal: Nach --from fehlt das Datum (TT.MM.JJJJ).\n"},
        {{"--summary", "--to"}, "refusal: Nach --to fehlt das Datum (TT.MM.JJJJ).\n"},
        {{"--summary", "--from", "29.2.2026"}, invalid("29.2.2026")},
        {{"--summary", "--from", "0.3.1996"}, invalid("0.3.1996")},
        {{"--summary", "--from", "5.13.1996"}, invalid("5.13.1996")},
        {{"--summary", "--from", "5.3.96"}, invalid("5.3.96")},
        {{"--summary", "--from", "5.3.1996.1"}, invalid("5.3.1996.1")},
        {{"--summary", "--from", "5.3"}, invalid("5.3")},
        {{"--summary", "--from", "+5.3.1996"}, invalid("+5.3.1996")},
        {{"--summary", "--from", "1996-3-5"}, invalid("1996-3-5")},
        {{"--summary", "--to", "--json"}, invalid("--json")},
        {{"--summary", "--from", "6.3.1996", "--to", "5.3.1996"},
         "refusal: Der Zeitraum ist leer: --from liegt nach --to.\n"},
        {{"--summary", "--day"}, "refusal: Unbekannte Option \u201e--day\u201c.\n"},
        {{"--summary", "--month", "-"}, "refusal: Unbekannte Option \u201e-\u201c.\n"},
    };
    ExpectRuns(cases);
}

}  // namespace
}  // namespace gandelor::cli
