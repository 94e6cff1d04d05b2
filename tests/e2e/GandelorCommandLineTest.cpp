// GANDELOR's command line, run as a shell runs it: the options answer without a terminal.

#include <gtest/gtest.h>

#include <string>

#include "RecordFile.h"
#include "ScriptRun.h"
#include "release/Release.h"

namespace gandelor::test {
namespace {

// Runs the built gandelor without a pseudo-terminal and checks its exit code, which of the two
// outputs carries the text, and the directory afterwards. The fixture puts nothing into that
// directory, so finding it empty at the end shows that no run left a data file there.
class GandelorCommandLineTest : public ::testing::Test {
  protected:
    ScriptOutcome Gandelor(const std::vector<std::string>& parameters) const {
        return RunProgram("gandelor", parameters, directory.Path());
    }
    TempDirectory directory;
};

TEST_F(GandelorCommandLineTest, HelpAndVersionGoToStandardOutput) {
    const ScriptOutcome help = Gandelor({"--help"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_TRUE(help.Printed.starts_with("Aufruf: gandelor [--help | --version | --archive]\n"))
        << help.Printed;
    EXPECT_EQ(help.Shown, "");

    const ScriptOutcome version = Gandelor({"--version"});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Printed,
              "gandelor " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) + ")\n");
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
}

TEST_F(GandelorCommandLineTest, AnUnknownArgumentOrNoTerminalExitsWith1AndCreatesNoFile) {
    // An unknown option, a known one with an argument too many, and parameters in gandelko's form:
    // all are answered with the usage text, here as an error and not on standard output as for
    // --help.
    for (const std::vector<std::string>& parameters :
         {std::vector<std::string>{"--hilfe"}, {"--help", "x"}, {"b", "1"}}) {
        const ScriptOutcome unknown = Gandelor(parameters);
        EXPECT_EQ(unknown.Exit, 1) << parameters.front();
        EXPECT_EQ(unknown.Printed, "");
        EXPECT_TRUE(unknown.Shown.starts_with("Aufruf: gandelor")) << unknown.Shown;
    }

    // No arguments is a valid call that needs a terminal, so the message is a different one from
    // the usage text.
    const ScriptOutcome withoutTerminal = Gandelor({});
    EXPECT_EQ(withoutTerminal.Exit, 1);
    EXPECT_TRUE(withoutTerminal.Shown.starts_with("GANDELOR: ")) << withoutTerminal.Shown;
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
}

TEST_F(GandelorCommandLineTest, ARefusedModeLineTellsWhyWith1AndReadsNoFile) {
    struct Case {
        std::vector<std::string> Parameters;
        std::string Shown;
    };
    // One case has a known option with a bad value, the other an unknown option after a valid
    // mode. Exit code 1 matters in this empty directory: an export that gets as far as a missing
    // file ends with 2.
    for (const Case& refused : {
             Case{{"--export", "xml"},
                  "Unbekanntes Exportformat \u201exml\u201c: csv, json oder timeclock.\n"},
             Case{{"--status", "--csv"}, "Unbekannte Option \u201e--csv\u201c.\n"},
         }) {
        const ScriptOutcome outcome = Gandelor(refused.Parameters);
        EXPECT_EQ(outcome.Exit, 1) << refused.Shown;
        EXPECT_EQ(outcome.Printed, "");
        EXPECT_EQ(outcome.Shown, refused.Shown);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
}

}  // namespace
}  // namespace gandelor::test
