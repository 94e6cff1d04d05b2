// The built gandelko, run as a batch file would run it, in a scratch directory.

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScopedEnvironment.h"
#include "ScriptRun.h"
#include "database/DataFile.h"
#include "release/Release.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using test::RecordBuilder;

using Outcome = test::ScriptOutcome;

// Runs the built gandelko as a child process in a temporary directory and judges it by its exit
// code, its printed and shown texts and the record file it leaves. Gandelko() starts a run and
// waits for its end; tests that need several runs at once call Start and Finish themselves. The
// fixture writes no data file: a test that needs one writes sample first, and the tests of a
// missing file rely on its absence. GoogleTest builds the fixture anew for each test, so no stamp
// carries over.
class GandelkoEndToEnd : public ::testing::Test {
  protected:
    // The run number tells apart children that share the directory at the same time; Finish has to
    // get the number its Start got.
    pid_t Start(const std::vector<std::string>& parameters, int run = 0) const {
        return test::StartProgram("gandelko", parameters, directory.Path(), run);
    }
    Outcome Finish(pid_t child, int run = 0) const {
        return test::FinishProgram(child, directory.Path(), run);
    }
    Outcome Gandelko(const std::vector<std::string>& parameters) const {
        return Finish(Start(parameters));
    }

    // Local time in the packed form the record uses, so that it compares directly with stored
    // stamps. The tm fields count years from 1900 and months from 0: 96 and 2 become 1996 and 3.
    static PackedStamp ClockNow() {
        const std::time_t now = std::time(nullptr);
        struct tm local {};
        ::localtime_r(&now, &local);
        return PackStamp({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec});
    }

    test::TempDirectory directory;
    // Built from directory, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path file = directory / "GANDELOR.DAT";
    const TimeDatabase sample = RecordBuilder().Projects(16).Rates({80, 95}).Build();
};

TEST_F(GandelkoEndToEnd, ABeginAndAnEndLandInTheFile) {
    test::WriteRecordFile(file, sample);
    // Taken before the first run and after the last, the two readings enclose both stamps. The
    // comparisons allow equality, since everything may happen within one second.
    const PackedStamp before = ClockNow();
    EXPECT_EQ(Gandelko({"b", "3"}).Exit, 0);
    const Outcome end = Gandelko({"e", "3", "2"});
    const PackedStamp after = ClockNow();
    EXPECT_EQ(end.Exit, 0);
    EXPECT_EQ(end.Shown, "");

    const TimeDatabase record = test::ReadRecordFile(file);
    EXPECT_EQ(record.state(3, 1), EntryState::Ended);
    EXPECT_EQ(record.rateNumber(3, 1), 2);
    EXPECT_GE(record.beginStamp(3, 1), before);
    EXPECT_LE(record.beginStamp(3, 1), record.endStamp(3, 1));
    EXPECT_LE(record.endStamp(3, 1), after);
}

TEST_F(GandelkoEndToEnd, ARefusalExitsWith1AndTellsWhy) {
    test::WriteRecordFile(file, sample);
    // sample has projects 1 to 16, so 17 is the first number that is refused.
    const Outcome refused = Gandelko({"b", "17"});
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Shown, "\nGewähltes Projekt existiert nicht !\n");
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), sample));
}

TEST_F(GandelkoEndToEnd, AMissingFileExitsWith2AndIsNotCreated) {
    const Outcome missing = Gandelko({"b", "1"});
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_EQ(missing.Shown, "\nGANDELOR.DAT - File fehlt.\n");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(GandelkoEndToEnd, TheSystemsCauseIsToldInGerman) {
    // A folder under the data file's name exists but cannot be opened as a file, which brings the
    // system's own reason into the message.
    fs::create_directory(file);
    const Outcome folder = Gandelko({"b", "1"});
    EXPECT_EQ(folder.Exit, 2);
    EXPECT_EQ(folder.Shown,
              "\nGANDELOR.DAT kann nicht ge\u00f6ffnet werden: Ist ein Verzeichnis\n");
}

// A program that holds the lock for its change (a GANDELOR saving, another stamp) is waited for.
TEST_F(GandelkoEndToEnd, AFileHeldForAChangeIsWaitedForAndThenStamped) {
    test::WriteRecordFile(file, sample);
    TimeDatabase held;
    // Loading takes the lock before gandelko starts, and the DataFile keeps it. The optional lets
    // the other thread give it up early, by destroying the DataFile with reset().
    std::optional<DataFile> saving(LoadDatabase(held, file));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        saving.reset();
    });
    const auto start = std::chrono::steady_clock::now();
    const Outcome stamped = Gandelko({"b", "1"});
    release.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(stamped.Exit, 0);
    EXPECT_EQ(stamped.Shown, "");
    EXPECT_EQ(test::ReadRecordFile(file).state(1, 1), EntryState::Begun);
}

TEST_F(GandelkoEndToEnd, GandelorDataNamesTheFileForWorkAndMessages) {
    // Set before the runs start, as a child takes its environment from this process. The messages
    // repeat the path as it is given here, relative to the working directory.
    const test::ScopedEnvironment named("GANDELOR_DATA", "Kunde/ZEIT.DAT");
    const fs::path elsewhere = directory / "Kunde/ZEIT.DAT";
    fs::create_directory(directory / "Kunde");
    EXPECT_EQ(Gandelko({"b", "1"}).Shown, "\nKunde/ZEIT.DAT - File fehlt.\n");

    test::WriteRecordFile(elsewhere, sample);
    EXPECT_EQ(Gandelko({"b", "2"}).Exit, 0);
    EXPECT_EQ(test::ReadRecordFile(elsewhere).state(2, 1), EntryState::Begun);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(GandelkoEndToEnd, GandelkosStartedAtOnceBesideAnOpenGandelorAllLandTheirStamps) {
    test::WriteRecordFile(file, sample);
    test::GandelorBeside gandelor(directory.Path());
    constexpr int Runs = 4;
    std::vector<pid_t> children;
    // All four are started before the first is waited for, so that they compete for the file. Each
    // stamps a project of its own, so a change overwritten by another run would show as a project
    // without its begun entry.
    for (int p = 1; p <= Runs; ++p) children.push_back(Start({"b", std::to_string(p)}, p));
    for (int p = 1; p <= Runs; ++p)
        EXPECT_EQ(Finish(children[static_cast<std::size_t>(p - 1)], p).Exit, 0) << p;
    // Read while GANDELOR is still open, to compare with the file after its end: an older state
    // written back on closing would lose stamps.
    const TimeDatabase record = test::ReadRecordFile(file);
    for (int p = 1; p <= Runs; ++p) EXPECT_EQ(record.state(p, 1), EntryState::Begun) << p;
    EXPECT_TRUE(gandelor.Close());
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), record)) << "F10 kept every stamp";
}

TEST_F(GandelkoEndToEnd, HelpAndVersionGoToStandardOutputAndTouchNoFile) {
    const Outcome help = Gandelko({"--help"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_TRUE(help.Printed.starts_with("Aufruf: gandelko b PROJEKT")) << help.Printed;
    EXPECT_EQ(help.Shown, "");

    const Outcome version = Gandelko({"--version"});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Printed,
              "gandelko " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) + ")\n");
    EXPECT_EQ(version.Shown, "");
    EXPECT_TRUE(fs::is_empty(directory.Path()));
}

TEST_F(GandelkoEndToEnd, TheHiddenMessageIsNotReadableInTheProgram) {
    const std::string program = test::FileBytes(test::ProgramPath("gandelko"));
    // Guards the search below, which would also find nothing in an empty or truncated read.
    ASSERT_GT(program.size(), 1000u);
    EXPECT_EQ(program.find("stempelt"), std::string::npos);
}

}  // namespace
}  // namespace gandelor
