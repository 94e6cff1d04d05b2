/*
 * Runs the status, summary and export modes in-process against a real data file in a temporary
 * directory and compares exit code, output and messages to the letter. A fixed present, UTC and a
 * virtual clock make the expected texts and waiting times repeatable. Tests write a record, parse
 * arguments with the program's own command line, run the mode and read the two streams; those
 * about locking hold the file's lock themselves and let a callback act as the other process during
 * a wait. Expected values follow from the record written in SetUp unless a test replaces it first.
 */
#include "export/ScreenlessModes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScopedTimeZone.h"
#include "archive/BilledBlocks.h"
#include "cli/GandelorCommandLine.h"
#include "database/DataFile.h"
#include "database/SharedDataFile.h"
#include "export/ExportTexts.h"
#include "files/FileDescriptor.h"

namespace gandelor {
namespace {

using test::RecordBuilder;
using test::TempDirectory;

// The present for all runs: an entry begun the same day at 8:00 has been running 2:17, one begun
// at 9:59 has been running 0:18.
const PackedStamp Now = test::Stamp("9.3.1996 10:17");

class ScreenlessModesTest : public ::testing::Test {
  protected:
    // The csv expectations spell out the offset +00:00, so they hold only while the zone is UTC.
    const test::ScopedTimeZone utc_{"UTC"};

    // Project 1 has a billed, an ended and a running entry, project 3 an ended and a running one,
    // and project 2 stays empty. The finished ones make 60 + 30 + 30 = 120 minutes, which the
    // summary test counts on.
    void SetUp() override {
        test::WriteRecordFile(DataFile, RecordBuilder()
                                            .Projects(3)
                                            .Rates({60})
                                            .Billed(1, "5.3.1996 8:00", "9:00", 1)
                                            .Ended(1, "6.3.1996 8:00", "8:30", 1)
                                            .Begun(1, "9.3.1996 8:00")
                                            .Ended(3, "6.3.1996 8:00", "8:30", 1)
                                            .Begun(3, "9.3.1996 9:59")
                                            .Build());
    }

    // The arguments from the mode's option on, read as gandelor's main reads them; none of them
    // refused there.
    static ScreenlessRequest RequestOf(const std::vector<std::string_view>& arguments) {
        // The arguments are views: strings behind them must live until the run is over, as
        // temporaries within the same call expression do. A result that is none of the three
        // requests makes std::get throw, which fails the test.
        const cli::GandelorRun run = cli::GandelorRunOf(arguments);
        if (const auto* status = std::get_if<StatusRequest>(&run)) return *status;
        if (const auto* summary = std::get_if<SummaryRequest>(&run)) return *summary;
        return std::get<ExportRequest>(run);
    }

    // Turns at the lock pass on a virtual clock; Neighbour acts at the turn NeighbourAtTurn.
    ExitCode Run(const std::vector<std::string_view>& arguments) {
        // Streams and waiting time start afresh, so a test can check several runs one after
        // another. Neighbour is kept and would act again in a later run that waits as long.
        Out.str("");
        Err.str("");
        Waited = {};
        const LockPatience patience{.Wait = [this](std::chrono::milliseconds turn) {
            Waited += turn;
            // With turns of equal length the sum meets this product at one turn only, so Neighbour
            // acts once. It runs inside the wait on the same thread, which fixes the order of
            // events without a second process or real sleeping.
            if (Waited == turn * NeighbourAtTurn && Neighbour) Neighbour();
        }};
        return RunScreenlessMode(RequestOf(arguments), DataFile, Settings, Out, Err, Now, patience);
    }

    // A short holder of the lock, as GANDELKO or an archive run is: the lock without the mark.
    FileDescriptor HoldAsShortHolder() const {
        // flock ties a lock to the open file description, so this descriptor shuts out another
        // opening of the file even within the same process. The lock lasts as long as the returned
        // descriptor stays open.
        FileDescriptor holder(::open(DataFile.c_str(), O_RDWR));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_EQ(::flock(holder.Get(), LOCK_EX), 0);
        return holder;
    }

    // A save as GANDELKO and the archive run make it: a new file renamed over the old one.
    void SaveByRename(const TimeDatabase& record) const {
        // The new file lies in the same directory, so the rename stays within one file system and
        // replaces the name in one step. A lock held on the old file does not pass to the new one.
        const std::filesystem::path next = Directory / "GANDELOR.DAT.neu";
        test::WriteRecordFile(next, record);
        std::filesystem::rename(next, DataFile);
    }

    // Must stay ahead of DataFile, whose initializer uses it.
    TempDirectory Directory;
    std::filesystem::path DataFile = Directory / "GANDELOR.DAT";
    // The type is qualified because the member of the same name hides it within the class.
    gandelor::Settings Settings;
    std::ostringstream Out;
    std::ostringstream Err;
    std::chrono::milliseconds Waited{};
    // May stay empty, and then nobody steps in while a run waits. Lambdas set here capture locals
    // of the test by reference, so no run may wait after those are gone.
    std::function<void()> Neighbour;
    int NeighbourAtTurn = 1;
};

TEST_F(ScreenlessModesTest, ProjectsNoFileHasAndFileProblems) {
    struct Case {
        std::vector<std::string_view> Arguments;
        ExitCode Exit;
        std::string Message;
    };
    // Named strings, not temporaries, because the cases keep views of them through the whole loop.
    const std::string missing = (Directory / "FEHLT.DAT").string();
    const std::string folder = Directory.Path().string();
    // The record has projects 1 to 3, so 4 is just past the end and 0 just before the start. After
    // "--" the word "--open" is a file name and no longer an option, hence the message about a
    // missing file.
    const Case cases[] = {
        {{"--export", "csv", "--project", "17"},
         ExitCode::Refused,
         "Gew\u00e4hltes Projekt 17 existiert nicht !\n"},
        {{"--export", "csv", "--project", "4"},
         ExitCode::Refused,
         "Gew\u00e4hltes Projekt 4 existiert nicht !\n"},
        {{"--export", "csv", "--project", "0"},
         ExitCode::Refused,
         "Gew\u00e4hltes Projekt 0 existiert nicht !\n"},
        {{"--export", "csv", missing}, ExitCode::FileProblem, missing + " - File fehlt.\n"},
        {{"--export", "csv", folder},
         ExitCode::FileProblem,
         folder + " kann nicht gelesen werden: Ist ein Verzeichnis.\n"},
        {{"--export", "csv", "/dev/null"},
         ExitCode::FileProblem,
         "/dev/null kann nicht gelesen werden: keine gew\u00f6hnliche Datei.\n"},
        {{"--export", "csv", "--", "--open"}, ExitCode::FileProblem, "--open - File fehlt.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.back());
        EXPECT_EQ(Run(c.Arguments), c.Exit);
        EXPECT_EQ(Err.str(), c.Message);
        // A refused run leaves standard output empty, so a redirected export has no partial
        // content.
        EXPECT_EQ(Out.str(), "");
    }

    // Devices and folders named as the data file.
    Err.str("");
    for (const std::string_view mode : {"--status", "--export"}) {
        SCOPED_TRACE(mode);
        const std::vector<std::string_view> arguments =
            mode == "--status" ? std::vector<std::string_view>{mode}
                               : std::vector<std::string_view>{mode, "csv"};
        // Called directly because Run passes the fixture's own DataFile. The streams are therefore
        // not reset for these calls, and Err has to be emptied by hand after each check.
        EXPECT_EQ(RunScreenlessMode(RequestOf(arguments), "/dev/zero", Settings, Out, Err, Now),
                  ExitCode::FileProblem);
        EXPECT_EQ(Err.str(),
                  "/dev/zero kann nicht gelesen werden: keine gew\u00f6hnliche Datei.\n");
        Err.str("");
        EXPECT_EQ(
            RunScreenlessMode(RequestOf(arguments), Directory.Path(), Settings, Out, Err, Now),
            ExitCode::FileProblem);
        EXPECT_EQ(Err.str(), folder + " kann nicht gelesen werden: Ist ein Verzeichnis.\n");
        Err.str("");
        EXPECT_EQ(Out.str(), "");
    }

    // One byte short is the closest miss: 58288 bytes where 58289 are needed.
    std::filesystem::resize_file(DataFile, RecordSize - 1);
    EXPECT_EQ(Run({"--status"}), ExitCode::FileProblem);
    EXPECT_EQ(Err.str(), DataFile.string() + " ist zu kurz (58288 statt 58289 Bytes).\n");
    // The data file was the sole entry of the directory, so the empty listing below shows that a
    // failed run leaves neither a new data file nor a lock or helper file.
    std::filesystem::remove(DataFile);
    EXPECT_EQ(Run({"--export", "csv"}), ExitCode::FileProblem);
    EXPECT_EQ(Err.str(), DataFile.string() + " - File fehlt.\n");
    EXPECT_EQ(test::DirectoryEntries(Directory.Path()), std::vector<std::filesystem::path>{})
        << "nothing created";
}

TEST_F(ScreenlessModesTest, StatusListsRunningProjects) {
    EXPECT_EQ(Run({"--status"}), ExitCode::Done);
    // 8:00 to 10:17 is 2:17, or 137 minutes in the JSON. Project 2 has no running entry and gets
    // no line.
    EXPECT_EQ(Out.str(),
              "1\tProjekt 1\t1996-03-09T08:00\t2:17\n"
              "3\tProjekt 3\t1996-03-09T09:59\t0:18\n");
    EXPECT_EQ(Run({"--status", "--json"}), ExitCode::Done);
    EXPECT_EQ(Out.str(),
              "{\"running\":[\n"
              " {\"project\":1,\"name\":\"Projekt 1\",\"begin\":\"1996-03-09T08:00\","
              "\"elapsedMinutes\":137,\"elapsed\":\"2:17\",\"forgotten\":false},\n"
              " {\"project\":3,\"name\":\"Projekt 3\",\"begin\":\"1996-03-09T09:59\","
              "\"elapsedMinutes\":18,\"elapsed\":\"0:18\",\"forgotten\":false}]}\n");
    EXPECT_EQ(Err.str(), "");

    test::WriteRecordFile(DataFile, RecordBuilder().Projects(1).Build());
    // With nothing running the exit code alone tells a script so. The plain form prints nothing,
    // while the JSON form still prints a complete object with an empty list.
    EXPECT_EQ(Run({"--status"}), ExitCode::Refused) << "nothing runs";
    EXPECT_EQ(Out.str(), "");
    EXPECT_EQ(Run({"--status", "--json"}), ExitCode::Refused);
    EXPECT_EQ(Out.str(), "{\"running\":[]}\n");
}

// An entry running longer than lange_laufzeit, or since a day before today, is most likely one
// whose end was not stamped.
TEST_F(ScreenlessModesTest, StatusMarksAnEntryRunningTooLongOrSinceAnEarlierDay) {
    struct Case {
        std::string_view Begin;  // now is 9.3.1996 10:17
        int LongRunHours;
        std::string_view Line;
    };
    // The limit itself is not yet too long: with 10 hours, 0:17 to 10:17 is exactly 10:00 and
    // unmarked, 0:16 gives 10:01 and is marked. An earlier day marks regardless of the limit, as
    // 10:18 since 23:59 does even at 99 hours. The long spans check the calendar: 29 days make 696
    // hours, and the year across 29 February 1996 has 366 days, 8784 hours.
    const Case cases[] = {
        {"9.3.1996 0:17", 10, "1\tProjekt 1\t1996-03-09T00:17\t10:00\n"},
        {"9.3.1996 0:16", 10, "1\tProjekt 1\t1996-03-09T00:16\t10:01\tvergessen?\n"},
        {"9.3.1996 9:17", 1, "1\tProjekt 1\t1996-03-09T09:17\t1:00\n"},
        {"9.3.1996 9:16", 1, "1\tProjekt 1\t1996-03-09T09:16\t1:01\tvergessen?\n"},
        {"9.3.1996 0:16", 99, "1\tProjekt 1\t1996-03-09T00:16\t10:01\n"},
        {"8.3.1996 23:59", 10, "1\tProjekt 1\t1996-03-08T23:59\t10:18\tvergessen?\n"},
        {"8.3.1996 23:59", 99, "1\tProjekt 1\t1996-03-08T23:59\t10:18\tvergessen?\n"},
        {"9.2.1996 10:17", 99, "1\tProjekt 1\t1996-02-09T10:17\t696:00\tvergessen?\n"},
        {"9.3.1995 10:17", 99, "1\tProjekt 1\t1995-03-09T10:17\t8784:00\tvergessen?\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Begin) + " " + std::to_string(c.LongRunHours));
        test::WriteRecordFile(DataFile, RecordBuilder().Projects(2).Begun(1, c.Begin).Build());
        Settings.LongRunHours = c.LongRunHours;
        EXPECT_EQ(Run({"--status"}), ExitCode::Done);
        EXPECT_EQ(Out.str(), c.Line);
        // Taken from the expected text line, so both output forms are held to the same verdict.
        // Just one project runs, which puts its flag at the very end of the JSON.
        const bool marked = c.Line.ends_with("vergessen?\n");
        EXPECT_EQ(Run({"--status", "--json"}), ExitCode::Done);
        EXPECT_TRUE(
            Out.str().ends_with(marked ? ",\"forgotten\":true}]}\n" : ",\"forgotten\":false}]}\n"))
            << Out.str();
    }
}

TEST_F(ScreenlessModesTest, ExportSelectsProjectsAndFiles) {
    // Naming project 3 twice yields its rows once. The ended half hour at 60.00 earns 30.00; the
    // running entry leaves end, minutes, duration, rate, wage and balance empty but already
    // carries its block number.
    ASSERT_EQ(Run({"--export", "csv", "--project", "3", "--project", "3", "--open"}),
              ExitCode::Done);
    EXPECT_EQ(Out.str(),
              "Projekt,Projektname,Eintrag,Zustand,Beginn,Ende,Minuten,Dauer,Satznummer,"
              "Stundensatz,Lohn,Block,Saldo\r\n"
              "3,Projekt 3,1,beendet,1996-03-06T08:00:00+00:00,1996-03-06T08:30:00+00:00,30,0:30,1,"
              "60.00,30.00,1,30.00\r\n"
              "3,Projekt 3,2,begonnen,1996-03-09T09:59:00+00:00,,,,,,,1,\r\n");

    // The data file named once more is read once.
    const std::filesystem::path archive = Directory / "ARCHIV.DAT";
    test::WriteRecordFile(
        archive,
        RecordBuilder().Projects(1).Rates({60}).Billed(1, "1.3.1996 8:00", "9:00", 1).Build());
    // The "." makes the path differ as text while it names the same file, so comparing spellings
    // would not be enough. Entries are numbered on across the files: the archive gives entry 1,
    // the data file 2 to 4, and the running one has no closing "o" line.
    ASSERT_EQ(Run({"--export", "timeclock", "--project", "1", archive.string(),
                   (Directory / "." / "GANDELOR.DAT").string()}),
              ExitCode::Done);
    EXPECT_EQ(Out.str(),
              "i 1996/03/01 08:00:00 Projekte:1 Projekt 1  Eintrag 1\n"
              "o 1996/03/01 09:00:00\n"
              "i 1996/03/05 08:00:00 Projekte:1 Projekt 1  Eintrag 2\n"
              "o 1996/03/05 09:00:00\n"
              "i 1996/03/06 08:00:00 Projekte:1 Projekt 1  Eintrag 3\n"
              "o 1996/03/06 08:30:00\n"
              "i 1996/03/09 08:00:00 Projekte:1 Projekt 1  Eintrag 4\n");
}

// An open GANDELOR holds its file only while it reads or saves a change: both modes see every
// change it made, at once and without a word about it.
TEST_F(ScreenlessModesTest, SeeEveryChangeOfAnOpenGandelorAtOnce) {
    test::WriteRecordFile(DataFile, RecordBuilder().Projects(3).Build());
    TimeDatabase shown;
    // Stays alive through both runs below, as an open screen would, so a lock it kept would make
    // them wait.
    SharedDataFile screen(DataFile, shown, test::MachinePatience());
    screen.Apply(shown, [](TimeDatabase& record) {
        record.setBeginStamp(3, 1, test::Stamp("9.3.1996 10:00"));
        record.setState(3, 1, EntryState::Begun);
    });
    ASSERT_FALSE(screen.TakeFailure());
    // Kept to show at the end that status and export leave the bytes of the data file untouched.
    const std::string saved = test::FileBytes(DataFile);

    EXPECT_EQ(Run({"--status"}), ExitCode::Done);
    EXPECT_NE(Out.str().find("3\tProjekt 3\t1996-03-09T10:00\t"), std::string::npos) << Out.str();
    EXPECT_EQ(Run({"--export", "csv", "--project", "3"}), ExitCode::Done);
    EXPECT_NE(Out.str().find("3,Projekt 3,1,begonnen,1996-03-09T10:00:00"), std::string::npos)
        << Out.str();
    EXPECT_EQ(Err.str(), "");
    EXPECT_EQ(Waited, std::chrono::milliseconds{0});

    // A separate opening conflicts with any flock the screen might still hold, and LOCK_NB makes
    // that an immediate failure instead of a hang.
    const FileDescriptor other(::open(DataFile.c_str(), O_RDONLY));
    EXPECT_EQ(::flock(other.Get(), LOCK_EX | LOCK_NB), 0) << "the screen holds no lock";
    EXPECT_EQ(test::FileBytes(DataFile), saved);
    EXPECT_EQ(test::DirectoryEntries(Directory.Path()),
              std::vector<std::filesystem::path>{"GANDELOR.DAT"});
}

// A stamp holds the lock for milliseconds: both modes wait their turn, and say nothing of it.
TEST_F(ScreenlessModesTest, WaitsForAShortHolderAndReadsWhatItSaved) {
    struct Case {
        std::vector<std::string_view> Arguments;
        std::string_view Stamped;  // in the output
    };
    const Case cases[] = {
        {{"--status"}, "2\tProjekt 2\t1996-03-09T10:00\t0:17\n"},
        {{"--export", "csv", "--project", "2"},
         "2,Projekt 2,1,begonnen,1996-03-09T10:00:00+00:00,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.front());
        // Written anew for each case, or the second would find the stamp of the first already
        // there. The lock comes afterwards, so that it lies on the file now bearing the name.
        test::WriteRecordFile(DataFile, RecordBuilder().Projects(2).Build());
        FileDescriptor holder = HoldAsShortHolder();
        NeighbourAtTurn = 3;
        // Saves first and releases second. The waiting mode thus gets its turn on a file that no
        // longer bears the name, and finds the 10:00 stamp only by going back to the name.
        Neighbour = [&] {
            SaveByRename(RecordBuilder().Projects(2).Begun(2, "9.3.1996 10:00").Build());
            holder.Reset();
        };
        EXPECT_EQ(Run(c.Arguments), ExitCode::Done);
        // Three turns of 20 milliseconds: the mode goes on as soon as the holder lets go.
        EXPECT_EQ(Waited, std::chrono::milliseconds{60});
        EXPECT_NE(Out.str().find(c.Stamped), std::string::npos) << Out.str();
        EXPECT_EQ(Err.str(), "") << "no GANDELOR holds the file";
    }
}

// The name check after the lock: the file waited for was renamed over meanwhile.
TEST_F(ScreenlessModesTest, AnArchiveRunUnderWayIsWholyBeforeTheExport) {
    const TimeDatabase whole = RecordBuilder()
                                   .Projects(2)
                                   .Rates({60})
                                   .Billed(1, "5.3.1996 8:00", "9:00", 1)
                                   .Ended(1, "6.3.1996 8:00", "8:30", 1)
                                   .Billed(2, "5.3.1996 8:00", "9:00", 1)
                                   .Build();
    // The export of the undivided record is the yardstick for the one made during the archive run.
    test::WriteRecordFile(DataFile, whole);
    ASSERT_EQ(Run({"--export", "csv"}), ExitCode::Done);
    const std::string history = Out.str();

    // The run has placed its archive file and not yet saved the data file.
    const BilledBlocks split = SplitBilledBlocks(whole);
    const std::filesystem::path archive = Directory / "ARCHIV.DAT";
    // From here until the rename, the archive's entries are in both files. An export that read the
    // old data file now would list them twice.
    test::WriteRecordFile(archive, split.Archive);
    FileDescriptor run = HoldAsShortHolder();
    NeighbourAtTurn = 2;
    Neighbour = [&] {
        SaveByRename(split.Remaining);
        run.Reset();
    };
    // Only the archive is named; the export adds the data file itself. Equality with the earlier
    // text covers order and entry numbers as well.
    EXPECT_EQ(Run({"--export", "csv", archive.string()}), ExitCode::Done);
    EXPECT_EQ(Out.str(), history) << "each entry once";
    EXPECT_EQ(Err.str(), "");
}

// An archive run moves entries from the data file into an archive file: the two together sum
// up as the data file did before, and a missing archive file is told as the export tells it.
TEST_F(ScreenlessModesTest, SummaryOverTheArchiveFilesAndTheDataFile) {
    ASSERT_EQ(Run({"--summary", "--week", "--json"}), ExitCode::Done);
    const std::string before = Out.str();
    // The two running entries are not counted: 60 + 30 + 30 minutes from three finished ones.
    EXPECT_NE(before.find("\"total\":{\"entries\":3,\"billedMinutes\":120,"), std::string::npos)
        << before;

    const BilledBlocks split = SplitBilledBlocks(test::ReadRecordFile(DataFile));
    const std::filesystem::path archive = Directory / "ARCHIV.DAT";
    test::WriteRecordFile(archive, split.Archive);
    test::WriteRecordFile(DataFile, split.Remaining);
    ASSERT_EQ(Run({"--summary", "--json", "--week", archive.string()}), ExitCode::Done);
    const std::string files = "{\"files\":[" + JsonString(archive.string()) + "," +
                              JsonString(DataFile.string()) + "],\n";
    // The first line names the files read and has to differ, so it is replaced up to its line
    // break. All that follows must match the summary of the undivided file byte for byte.
    EXPECT_EQ(Out.str(), files + before.substr(before.find('\n') + 1));
    EXPECT_EQ(Err.str(), "");

    // The last day counts in full: the hour billed on 5.3. is in, at 60.00 DM, and the half hours
    // of 6.3. are out.
    ASSERT_EQ(Run({"--summary", "--to", "5.3.1996", archive.string()}), ExitCode::Done);
    EXPECT_NE(
        Out.str().find("\n    Gesamt                                1:00        1:00  60.00 DM\n"),
        std::string::npos)
        << Out.str();

    const std::string missing = (Directory / "FEHLT.DAT").string();
    EXPECT_EQ(Run({"--summary", missing}), ExitCode::FileProblem);
    EXPECT_EQ(Err.str(), missing + " - File fehlt.\n");
    EXPECT_EQ(Out.str(), "");
}

TEST_F(ScreenlessModesTest, AFileHeldForThirtySecondsIsBusy) {
    // Held to the end of the test with no Neighbour set, so each mode uses up its patience. The
    // thirty seconds pass on the virtual clock alone.
    const FileDescriptor holder = HoldAsShortHolder();
    // The first element is spelled out because the element type of the list is deduced from it;
    // the bare braces after it have no type of their own.
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"--status"}, {"--export", "json"}, {"--summary"}}) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(Run(arguments), ExitCode::Locked);
        EXPECT_EQ(Err.str(),
                  DataFile.string() + " ist besetzt, bitte sp\u00e4ter nochmals versuchen !\n");
        EXPECT_EQ(Out.str(), "");
        EXPECT_EQ(Waited, std::chrono::seconds{30});
    }
}

}  // namespace
}  // namespace gandelor
