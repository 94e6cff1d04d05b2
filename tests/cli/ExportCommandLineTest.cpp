#include "cli/ExportCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GandelorRunFixture.h"

namespace gandelor::cli {
namespace {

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

}  // namespace
}  // namespace gandelor::cli
