// gandelor --export and --status run as shells and status bars run them: beside archive runs, on
// files that are no data files, with file names that look like options.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "DataFileFixture.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScopedEnvironment.h"
#include "ScriptRun.h"
#include "database/DataFile.h"
#include "platform/Platform.h"
#include "platform/VirtualBackend.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Whether the program ended within the limit; one still running then is killed.
bool EndsWithin(pid_t child, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == child)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(child, SIGKILL);
    return false;
}

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ExportEndToEnd, AFifoOrADeviceIsNoDataFileAndHoldsNobody) {
    const TempDirectory directory;
    WriteRecordFile(directory / "GANDELOR.DAT", RecordBuilder().Projects(1).Build());
    ASSERT_EQ(::mkfifo((directory / "ZEIT.FIFO").c_str(), 0600), 0);
    struct Case {
        std::string DataFile;
        std::vector<std::string> Parameters;
        std::string Named;  // the file the message names
    };
    const Case cases[] = {
        {"ZEIT.FIFO", {"--status"}, "ZEIT.FIFO"},
        {"ZEIT.FIFO", {"--export", "csv"}, "ZEIT.FIFO"},
        {"GANDELOR.DAT", {"--export", "json", "ZEIT.FIFO"}, "ZEIT.FIFO"},
        {"/dev/null", {"--status"}, "/dev/null"},
        {"GANDELOR.DAT", {"--export", "timeclock", "/dev/null"}, "/dev/null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DataFile + " " + c.Parameters.back());
        const ScopedEnvironment named("GANDELOR_DATA", c.DataFile);
        const pid_t child = StartProgram("gandelor", c.Parameters, directory.Path());
        EXPECT_TRUE(EndsWithin(child, std::chrono::seconds(5))) << "waited on the FIFO";
        const ScriptOutcome outcome = FinishProgram(child, directory.Path());
        EXPECT_EQ(outcome.Exit, 2);
        EXPECT_EQ(outcome.Shown,
                  c.Named + " kann nicht gelesen werden: keine gew\u00f6hnliche Datei.\n");
        EXPECT_EQ(outcome.Printed, "");
    }
}

TEST(ExportEndToEnd, AfterTwoDashesEveryArgumentIsAFile) {
    const TempDirectory directory;
    WriteRecordFile(directory / "GANDELOR.DAT", RecordBuilder().Projects(1).Build());
    WriteRecordFile(
        directory / "-x",
        RecordBuilder().Projects(1).Rates({60}).Ended(1, "4.3.1996 8:00", "9:00", 1).Build());
    const ScriptOutcome outcome =
        RunProgram("gandelor", {"--export", "csv", "--", "-x"}, directory.Path());
    EXPECT_EQ(outcome.Exit, 0) << outcome.Shown;
    EXPECT_NE(outcome.Printed.find("\r\n1,Projekt 1,1,beendet,1996-03-04T08:00:00"),
              std::string::npos)
        << outcome.Printed;
}

// Pauses that really pass, for the lock's waits of a program of one change in this process.
class RealPauses : public platform::VirtualBackend {
  public:
    void Delay(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// Real archive runs, each undone again under the lock as one change, while exports run one after
// the other: every export is wholly before a run (its archive file not there yet) or after it,
// never in between, and none waits long.
TEST(ExportEndToEnd, AnExportBesideArchiveRunsShowsEachEntryOnce) {
    const TempDirectory directory;  // on a disk, so that the runs' flushes take their time
    const fs::path dataFile = directory / "GANDELOR.DAT";
    RecordBuilder builder;
    builder.Projects(16).Rates({80});
    for (int p = 1; p <= 16; ++p) {
        for (int i = 1; i <= 11; ++i) builder.Ended(p, "1.3.1996 8:00", "9:00", 1);
        builder.Billed(p, "1.3.1996 9:00", "9:30", 1);
        for (int i = 13; i <= 21; ++i) builder.Ended(p, "4.3.1996 8:00", "9:00", 1);
    }
    const TimeDatabase whole = builder.Build();
    WriteRecordFile(dataFile, whole);
    // Under a fixed clock every run names its archive file the same.
    const std::string archive = "GANDELOR-Archiv/GANDELOR-1996-03-05-0905.DAT";
    const ScopedEnvironment preload("LD_PRELOAD", FAKETIME_LIBRARY);
    const ScopedEnvironment clock("FAKETIME", "@1996-03-05 09:05:00");

    std::atomic<bool> exporting = true;
    std::atomic<int> runs = 0;
    std::thread archiving([&] {
        RealPauses pauses;
        platform::InstallBackend(pauses);
        while (exporting) {
            const ScriptOutcome run = FinishProgram(
                StartProgram("gandelor", {"--archive"}, directory.Path(), 1), directory.Path(), 1);
            EXPECT_EQ(run.Exit, 0) << run.Shown;
            ++runs;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a moment after the run
            try {
                TimeDatabase archived;
                DataFile held = LoadDatabase(archived, dataFile);
                SaveDatabase(held, whole);
                fs::remove(directory / archive);
            } catch (const DataFileError& failure) {
                ADD_FAILURE() << "the undo: " << failure.what();
                break;
            }
        }
        platform::UninstallBackend();
    });

    constexpr int Exports = 150;
    int before = 0;
    int after = 0;
    for (int i = 0; i < Exports && !::testing::Test::HasFailure(); ++i) {
        const Clock::time_point started = Clock::now();
        const ScriptOutcome exported =
            RunProgram("gandelor", {"--export", "csv", archive}, directory.Path());
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(5)) << "export " << i;
        if (exported.Exit == 2) {
            EXPECT_EQ(exported.Shown, archive + " - File fehlt.\n") << "export " << i;
            ++before;
            continue;
        }
        EXPECT_EQ(exported.Exit, 0) << exported.Shown;
        EXPECT_EQ(Lines(exported.Printed), 1u + 16 * 21)
            << "export " << i << " after " << runs << " runs";
        ++after;
    }
    exporting = false;
    archiving.join();
    EXPECT_GT(after, 0) << "no export met a run's archive file: the test proved nothing";
    RecordProperty("before a run", before);
    RecordProperty("after a run", after);
}

}  // namespace
}  // namespace gandelor::test
