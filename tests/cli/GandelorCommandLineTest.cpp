/*
 * Checks which argument lists gandelor accepts as a whole. The plain options must stand alone, and
 * an argument list that starts with none of the known options is refused with the usage text. The
 * modes without a screen parse their own arguments, but only if their option comes first.
 */
#include "cli/GandelorCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GandelorRunFixture.h"
#include "release/Release.h"

namespace gandelor::cli {
namespace {

TEST(GandelorArguments, EachOptionStandsAloneOrTheUsageIsRefused) {
    const std::string help = Described({"--help"});
    EXPECT_TRUE(help.starts_with("answer: Aufruf: gandelor [--help | --version | --archive]\n"))
        << help;
    EXPECT_TRUE(help.ends_with("--invoices listet die ausgestellten Rechnungen.\n")) << help;
    // The refusals repeat the help text word for word, so the expected text is cut from the help
    // answer by removing its prefix.
    const std::string usage = help.substr(std::string_view("answer: ").size());

    // "--year --summary" fails although both words are known, because the mode is chosen by the
    // first argument alone. An empty argument isn't the same as none: it is refused, while an
    // empty list starts the interactive program.
    const CommandLineCase cases[] = {
        {{}, "interactive"},
        {{"--archive"}, "archive"},
        {{"--settings"}, "settings"},
        {{"--settings", "--json"}, "refusal: " + usage},
        {{"--version"},
         "answer: gandelor " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) +
             ")\n"},
        {{"--hilfe"}, "refusal: " + usage},
        {{"--help", "x"}, "refusal: " + usage},
        {{"--archive", "--help"}, "refusal: " + usage},
        {{"--version", "--archive"}, "refusal: " + usage},
        {{"-h"}, "refusal: " + usage},
        {{""}, "refusal: " + usage},
        {{"b", "1"}, "refusal: " + usage},
        {{"x", "--export", "csv"}, "refusal: " + usage},
        // The screenless modes read what follows their option.
        {{"--export", "json"}, "export json"},
        {{"--status", "--json"}, "status json"},
        {{"--summary", "--year"}, "summary year"},
        {{"--year", "--summary"}, "refusal: " + usage},
    };
    ExpectRuns(cases);
}

}  // namespace
}  // namespace gandelor::cli
