// GANDELOR.toml as both programs meet it at their start, run as shells and batch files run them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScopedEnvironment.h"
#include "ScriptRun.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

// A record file in a fresh directory, with project 1 already billed and project 2 still running
// since 5.3.1996 6:00, is the common start. The constructor writes no settings file, so each test
// decides whether one exists and what it says.
class SettingsEndToEnd : public ::testing::Test {
  protected:
    SettingsEndToEnd() {
        // An archive run would have billed entries to move.
        WriteRecordFile(file,
                        RecordBuilder()
                            .Projects(2)
                            .Rates({80})
                            .Billed(1, "4.3.1996 8:00", "9:00", 1)
                            .Begun(2, "5.3.1996 6:00")
                            .Build(),
                        "Rest");
    }

    // The order of these members matters: they are initialised as declared, and both paths are
    // built from the directory. The constructor's body, which writes the record file, runs only
    // after that.
    TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
    const fs::path settings = directory / "GANDELOR.toml";
};

TEST_F(SettingsEndToEnd, ABadSettingsFileStopsEveryRunBeforeItWritesAnything) {
    // The value 7 is not among the allowed ones and stands on the third line of the text, which is
    // why the expected message names "Zeile 3". The valid currency before it must not let the run
    // through.
    WriteFileBytes(settings, "[abrechnung]\nwaehrung = \"EUR\"\nrunden = 7\n");
    const std::string bytes = FileBytes(file);
    // Taken after the settings file is written, so the list already holds both files. A temporary
    // file or an archive folder left behind by a run would make the later comparison fail.
    const std::vector<fs::path> entries = DirectoryEntries(directory.Path());
    const std::string message = settings.string() +
                                ", Zeile 3, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 "
                                "oder 60.\n";
    // GANDELKO's message pause passes a hundred times faster.
    const ScopedEnvironment preload("LD_PRELOAD", FAKETIME_LIBRARY);
    const ScopedEnvironment faster("FAKETIME", "+0 x100");
    const ScopedEnvironment named("GANDELOR_DATA", file.string());
    struct Case {
        std::string Program;
        std::vector<std::string> Parameters;
        std::string Shown;
    };
    // The two stamps aim at entries the fixture makes possible: "e 2" at the running entry of
    // project 2, "b 1" at project 1, which has none running. GANDELKO's message comes after an
    // empty line, hence the leading line break.
    const Case cases[] = {
        {"gandelor", {}, message},  // before it looks for a terminal
        {"gandelor", {"--archive"}, message},
        {"gandelor", {"--export", "csv"}, message},
        {"gandelor", {"--status"}, message},
        {"gandelor", {"--settings"}, message},
        {"gandelko", {"e", "2"}, "\n" + message},
        {"gandelko", {"b", "1"}, "\n" + message},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program + (c.Parameters.empty() ? "" : " " + c.Parameters.front()));
        const ScriptOutcome outcome = RunProgram(c.Program, c.Parameters, directory.Path());
        EXPECT_EQ(outcome.Exit, 2);
        EXPECT_EQ(outcome.Shown, c.Shown);
        EXPECT_EQ(outcome.Printed, "");
        EXPECT_EQ(FileBytes(file), bytes);
        EXPECT_EQ(DirectoryEntries(directory.Path()), entries);
    }

    // Help needs no settings.
    for (const std::string program : {"gandelor", "gandelko"}) {
        // The bad settings file still lies in the directory here, so exit code 0 shows that these
        // options are answered in spite of it.
        for (const std::string option : {"--help", "--version"}) {
            const ScriptOutcome answer = RunProgram(program, {option}, directory.Path());
            EXPECT_EQ(answer.Exit, 0) << program << " " << option;
            EXPECT_NE(answer.Printed, "");
        }
    }
}

TEST_F(SettingsEndToEnd, AnArchiveFileIsShownWithTheSettingsBesideItsFolder) {
    WriteFileBytes(settings, "[abrechnung]\nwaehrung = \"EUR\"\n");
    fs::create_directory(directory / "GANDELOR-Archiv");
    // The archive file lies one folder below the settings file. The heading expected further down
    // therefore carries the path from the parent folder, not one inside GANDELOR-Archiv.
    const fs::path archive = directory / "GANDELOR-Archiv" / "GANDELOR-1996-03-05-0905.DAT";
    WriteRecordFile(archive, RecordBuilder().Projects(1).Build());
    const ScopedEnvironment named("GANDELOR_DATA", archive.string());
    const ScriptOutcome shown = RunProgram("gandelor", {"--settings"}, directory.Path());
    EXPECT_EQ(shown.Exit, 0) << shown.Shown;
    EXPECT_TRUE(shown.Printed.starts_with("# Einstellungen aus " + settings.string() +
                                          "\n\n[abrechnung]\nwaehrung = \"EUR\"\n"))
        << shown.Printed;
    EXPECT_EQ(shown.Shown, "");
}

TEST_F(SettingsEndToEnd, StatusMarksAnEntryRunningLongerThanTheFileSays) {
    const ScopedEnvironment preload("LD_PRELOAD", FAKETIME_LIBRARY);
    // The clock starts at 9:05:00 and runs on, which leaves a minute before the duration would
    // turn to 3:06. Since 6:00 the entry has run 3:05.
    const ScopedEnvironment clock("FAKETIME", "@1996-03-05 09:05:00");
    const std::string running = "2\tProjekt 2\t1996-03-05T06:00\t3:05";
    EXPECT_EQ(RunProgram("gandelor", {"--status"}, directory.Path()).Printed, running + "\n");
    // A dotted key at the top level means the same in TOML as the key under an [abrechnung]
    // heading. With the limit at 3, the 3:05 is over it and gets the mark; the run before, without
    // a settings file, shows the same line unmarked.
    WriteFileBytes(settings, "abrechnung.lange_laufzeit = 3\n");
    const ScriptOutcome marked = RunProgram("gandelor", {"--status"}, directory.Path());
    EXPECT_EQ(marked.Exit, 0);
    EXPECT_EQ(marked.Printed, running + "\tvergessen?\n");
}

}  // namespace
}  // namespace gandelor::test
