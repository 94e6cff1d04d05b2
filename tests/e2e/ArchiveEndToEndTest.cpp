// gandelor --archive run as a shell or a crontab runs it, and killed at random moments.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FaultedRun.h"
#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScopedEnvironment.h"
#include "ScriptRun.h"
#include "archive/ArchiveJournal.h"
#include "archive/BilledBlocks.h"
#include "database/DataFile.h"

namespace gandelor::testing {
namespace {

namespace fs = std::filesystem;

// A journal as the user's own run writes it.
FileShape OwnShape() {
    return {::geteuid(), ::getegid(), 0644};
}

class ArchiveEndToEnd : public ::testing::Test {
  protected:
    ScriptOutcome Archive() const {
        return RunProgram("gandelor", {"--archive"}, directory.Path());
    }
    std::vector<std::string> Archives() const {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // A kill stops the process, not the machine: memory-backed files serve, and keep the many
    // flushes of the kill test quick.
    static fs::path Scratch() {
        return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    }

    TempDirectory directory{Scratch()};
    const fs::path file = directory / "GANDELOR.DAT";
    const fs::path folder = directory / "GANDELOR-Archiv";
    const TimeDatabase sample = RecordBuilder()
                                    .Project(1, "B\x81ro M\x81ller")
                                    .Projects(3)
                                    .Project(1, "B\x81ro M\x81ller")
                                    .Rates({80, 95})
                                    .Billed(1, "1.3.1996 8:00", "9:00", 1)
                                    .Billed(1, "2.3.1996 8:00", "9:30", 2)
                                    .Begun(1, "4.3.1996 8:00")
                                    .Ended(2, "1.3.1996 8:00", "9:00", 1)
                                    .Billed(3, "2.3.1996 8:00", "9:00", 1)
                                    .Build();
};

TEST_F(ArchiveEndToEnd, TellsPerProjectWhereTheEntriesWentAndThatNothingWasLeft) {
    WriteRecordFile(file, sample);
    const ScriptOutcome archived = Archive();
    EXPECT_EQ(archived.Exit, 0);
    ASSERT_EQ(Archives().size(), 1u);
    const std::string name = "GANDELOR-Archiv/" + Archives().front();
    EXPECT_EQ(archived.Printed, "Projekt 1 (B\u00fcro M\u00fcller): 2 Eintr\u00e4ge nach " + name +
                                    ", 1 Eintrag bleiben in GANDELOR.DAT.\n"
                                    "Projekt 3 (Projekt 3): 1 Eintrag nach " +
                                    name + ", 0 Eintr\u00e4ge bleiben in GANDELOR.DAT.\n");
    EXPECT_EQ(archived.Shown, "");

    const ScriptOutcome again = Archive();
    EXPECT_EQ(again.Exit, 0);
    EXPECT_EQ(again.Printed,
              "Nichts zu archivieren: kein Projekt hat eine Abrechnungsmarkierung.\n");
    EXPECT_EQ(Archives().size(), 1u);
}

TEST_F(ArchiveEndToEnd, AMissingOrLockedDataFileIsRefusedWithGandelkosExitCodes) {
    const ScriptOutcome missing = Archive();
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_EQ(missing.Shown, "GANDELOR.DAT - File fehlt.\n");

    WriteRecordFile(file, sample);
    TimeDatabase record;
    const DataFile gandelor = LoadOrCreateDatabase(record, file);
    const ScriptOutcome locked = Archive();
    EXPECT_EQ(locked.Exit, 3);
    EXPECT_EQ(locked.Shown, "GANDELOR.DAT wird gerade von GANDELOR benutzt !\n");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(SameRecord(ReadRecordFile(file), sample));
}

TEST_F(ArchiveEndToEnd, TheArchiveLiesBesideTheFileGandelorDataNames) {
    const ScopedEnvironment named("GANDELOR_DATA", "Kunde/ZEIT.DAT");
    fs::create_directory(directory / "Kunde");
    WriteRecordFile(directory / "Kunde/ZEIT.DAT", sample);
    const ScriptOutcome archived = Archive();
    EXPECT_EQ(archived.Exit, 0);
    EXPECT_NE(archived.Printed.find(" nach Kunde/GANDELOR-Archiv/GANDELOR-"), std::string::npos)
        << archived.Printed;
    EXPECT_TRUE(fs::is_directory(directory / "Kunde/GANDELOR-Archiv"));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ArchiveEndToEnd, GandelkosStartUndoesARunKilledBeforeItsSave) {
    const BilledBlocks split = SplitBilledBlocks(sample);
    fs::create_directory(folder);
    WriteRecordFile(file, sample);
    WriteJournal(folder / ".GANDELOR.DAT.Archivlauf",
                 {split.Archive, "GANDELOR-1996-03-05-0905.DAT"}, OwnShape());
    fs::create_hard_link(folder / ".GANDELOR.DAT.Archivlauf",
                         folder / "GANDELOR-1996-03-05-0905.DAT");

    EXPECT_EQ(RunProgram("gandelko", {"b", "2"}, directory.Path()).Exit, 0);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(ReadRecordFile(file).state(2, 2), EntryState::Begun);
}

TEST_F(ArchiveEndToEnd, GandelorsStartUndoesARunKilledBeforeItsSave) {
    fs::create_directory(folder);
    WriteRecordFile(file, sample);
    WriteJournal(folder / ".GANDELOR.DAT.Archivlauf",
                 {SplitBilledBlocks(sample).Archive, "GANDELOR-1996-03-05-0905.DAT"}, OwnShape());
    fs::create_hard_link(folder / ".GANDELOR.DAT.Archivlauf",
                         folder / "GANDELOR-1996-03-05-0905.DAT");

    PtyTerminal gandelor("gandelor", AtFixedTime(directory.Path()));
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(SameRecord(ReadRecordFile(file), sample));
}

TEST_F(ArchiveEndToEnd, GandelorShowsTheArchiveFilesReportWhenGandelorDataNamesIt) {
    WriteRecordFile(file, sample);
    ASSERT_EQ(Archive().Exit, 0);
    PtyTerminal::Options options = AtFixedTime(directory.Path());
    options.Environment.emplace_back("GANDELOR_DATA", "GANDELOR-Archiv/" + Archives().front());
    PtyTerminal gandelor("gandelor", options);
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();
    gandelor.PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(gandelor, 1)) << gandelor.Dump();
    ASSERT_TRUE(WaitForSettledText(gandelor, " Eintrag 1 bis 2 ")) << gandelor.Dump();
    EXPECT_TRUE(gandelor.ScreenContains(" B\u00fcro M\u00fcller ")) << gandelor.Dump();
}

// Killed at a random moment of its run, then run again: every entry is in the data file or in
// the one archive file, exactly once, and no passing file is left in the archive folder.

TEST_F(ArchiveEndToEnd, ARunKilledAtAnyMomentLosesNothingAndDoublesNothing) {
    using Clock = std::chrono::steady_clock;
    const BilledBlocks split = SplitBilledBlocks(sample);
    const auto fresh = [&] {
        fs::remove_all(folder);
        WriteRecordFile(file, sample);
    };
    fresh();
    const Clock::time_point started = Clock::now();
    ASSERT_EQ(Archive().Exit, 0);
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);

    std::mt19937 random(14);
    std::uniform_int_distribution<long> moment(0, whole.count() * 5 / 4);
    constexpr int Kills = 300;
    int caughtUnderWay = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        fresh();
        const pid_t run = StartProgram("gandelor", {"--archive"}, directory.Path());
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(run, SIGKILL);
        FinishProgram(run, directory.Path());
        if (fs::exists(folder / ".GANDELOR.DAT.Archivlauf")) ++caughtUnderWay;

        ASSERT_EQ(Archive().Exit, 0) << kill;
        ASSERT_EQ(Archives().size(), 1u) << kill;
        ASSERT_TRUE(SameRecord(ReadRecordFile(folder / Archives().front()), split.Archive)) << kill;
        ASSERT_TRUE(SameRecord(ReadRecordFile(file), split.Remaining)) << kill;
    }
    // The kills must have met runs with their journal out, or the test proved nothing.
    EXPECT_GT(caughtUnderWay, 0);
    RecordProperty("caught under way", caughtUnderWay);
}

// Every call a run makes to the file system fails once, in a run of its own: afterwards and after
// the next start every entry is in the data file or in the one archive file, and the exit code
// tells which: 0 archived, 5 archived but not flushed, 2 nothing archived (or, with the lines
// lost, archived and told so). A run that ends with its journal still there has left the undo to
// the next start.

class FaultedArchive : public ArchiveEndToEnd {
  protected:
    void Fresh() const {
        fs::remove_all(folder);
        WriteRecordFile(file, sample, "Rest");
    }
    bool JournalLeft() const { return fs::exists(folder / ".GANDELOR.DAT.Archivlauf"); }
    // The one archive file beside the journal, where one is left.
    void ExpectArchived(const std::string& when) const {
        std::vector<std::string> files = Archives();
        std::erase(files, ".GANDELOR.DAT.Archivlauf");
        ASSERT_EQ(files.size(), 1u) << when;
        EXPECT_TRUE(SameRecord(ReadRecordFile(folder / files.front()), split.Archive)) << when;
        EXPECT_TRUE(SameRecord(ReadRecordFile(file), split.Remaining)) << when;
        EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest") << when;
    }
    const BilledBlocks split = SplitBilledBlocks(sample);
};

TEST_F(FaultedArchive, EveryFailingCallLeavesEveryEntryOnceAndTheExitCodeSaysWhat) {
    Fresh();
    const CallCounts calls = CountCalls("gandelor", {"--archive"}, directory.Path());
    ASSERT_GT(calls.at("fsync"), 3);
    ASSERT_GT(calls.at("rename"), 1);
    std::map<int, int> endings;
    for (const auto& [function, count] : calls) {
        for (long call = 1; call <= count; ++call) {
            const std::string when = function + ":" + std::to_string(call);
            Fresh();
            const ScriptOutcome run =
                RunWithFault("gandelor", {"--archive"}, directory.Path(), {function, call, "EIO"});
            ++endings[run.Exit];
            const bool outputLost =
                run.Shown.find("Die Ausgabe kann nicht geschrieben werden.") != std::string::npos;
            if (run.Exit == 0 || run.Exit == 5 || outputLost) {
                ExpectArchived(when);
            } else {
                ASSERT_EQ(run.Exit, 2) << when << ": " << run.Shown;
                EXPECT_NE(run.Shown, "") << when;
                EXPECT_TRUE(SameRecord(ReadRecordFile(file), sample)) << when;
                if (!JournalLeft()) {
                    EXPECT_EQ(Archives(), std::vector<std::string>{}) << when;
                }
            }
            EXPECT_EQ(run.Exit == 5,
                      run.Shown.find("nicht sicher auf der Platte") != std::string::npos)
                << when << ": " << run.Shown;

            const ScriptOutcome next = Archive();
            ASSERT_EQ(next.Exit, 0) << when << ": " << next.Shown;
            EXPECT_FALSE(JournalLeft()) << when;
            ExpectArchived(when + ", then a clean run");
            ASSERT_EQ(Archives().size(), 1u) << when;
        }
    }
    // The faults must have met every ending, or the test proved less than it says.
    EXPECT_GT(endings[0], 0);
    EXPECT_GT(endings[2], 0);
    EXPECT_GT(endings[5], 0);
    for (const auto& [exit, runs] : endings) RecordProperty("exit " + std::to_string(exit), runs);
}

TEST_F(FaultedArchive, AFolderFlushFailingAfterTheRenameKeepsTheArchiveAndExitsWith5) {
    Fresh();
    const long lastFsync = CountCalls("gandelor", {"--archive"}, directory.Path()).at("fsync");
    Fresh();
    const ScriptOutcome run =
        RunWithFault("gandelor", {"--archive"}, directory.Path(), {"fsync", lastFsync, "EIO"});
    EXPECT_EQ(run.Exit, 5);
    ExpectArchived("after the run");
    EXPECT_FALSE(JournalLeft());
    EXPECT_NE(run.Printed.find("Projekt 3 (Projekt 3): 1 Eintrag nach GANDELOR-Archiv/"),
              std::string::npos)
        << run.Printed;
    EXPECT_EQ(run.Shown,
              "Das Archiv ist angelegt, aber noch nicht sicher auf der Platte: GANDELOR.DAT wurde "
              "gespeichert, sein Ordner nicht.\n");
}

TEST_F(FaultedArchive, AJournalThatCannotBeRemovedAfterTheSaveStillEndsWith0) {
    Fresh();
    const long lastUnlink = CountCalls("gandelor", {"--archive"}, directory.Path()).at("unlink");
    Fresh();
    const ScriptOutcome run =
        RunWithFault("gandelor", {"--archive"}, directory.Path(), {"unlink", lastUnlink, "EIO"});
    EXPECT_EQ(run.Exit, 0) << run.Shown;
    EXPECT_TRUE(JournalLeft());
    EXPECT_EQ(RunProgram("gandelko", {"b", "2"}, directory.Path()).Exit, 0);
    EXPECT_FALSE(JournalLeft());
    ASSERT_EQ(Archives().size(), 1u);
    EXPECT_TRUE(SameRecord(ReadRecordFile(folder / Archives().front()), split.Archive));
}

}  // namespace
}  // namespace gandelor::testing
