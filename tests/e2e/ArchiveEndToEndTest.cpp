// gandelor --archive run as a shell or a crontab runs it, and killed at random moments.

#include <unistd.h>

#include <sys/stat.h>
#include <chrono>

#include <csignal>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DataFileFixture.h"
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

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

// A journal as the user's own run writes it.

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

TEST_F(ArchiveEndToEnd, TellsPerProjectWhereTheEntriesWentAndNothingWhenNothingIsBilled) {
    WriteRecordFile(file, sample);
    const ScriptOutcome archived = Archive();
    EXPECT_EQ(archived.Exit, 0);
    ASSERT_EQ(Archives().size(), 1u);
    const std::string name = "GANDELOR-Archiv/" + Archives().front();
    EXPECT_EQ(archived.Printed, "Projekt 1 (B\u00fcro M\u00fcller): 2 Eintr\u00e4ge nach " + name +
                                    ", 1 Eintrag bleibt in GANDELOR.DAT.\n"
                                    "Projekt 3 (Projekt 3): 1 Eintrag nach " +
                                    name + ", 0 Eintr\u00e4ge bleiben in GANDELOR.DAT.\n");
    EXPECT_EQ(archived.Shown, "");

    const ScriptOutcome again = Archive();
    EXPECT_EQ(again.Exit, 0);
    // Silent, as cron wants a success with nothing to do.
    EXPECT_EQ(again.Printed, "");
    EXPECT_EQ(again.Shown, "");
    EXPECT_EQ(Archives().size(), 1u);
}

TEST_F(ArchiveEndToEnd, AMissingDataFileIsRefusedWithGandelkosExitCode) {
    const ScriptOutcome missing = Archive();
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_EQ(missing.Shown, "GANDELOR.DAT - File fehlt.\n");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(file));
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
                 {split.Archive, "GANDELOR-1996-03-05-0905.DAT"}, OwnFileShape());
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
                 {SplitBilledBlocks(sample).Archive, "GANDELOR-1996-03-05-0905.DAT"},
                 OwnFileShape());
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

TEST_F(ArchiveEndToEnd, ARunKilledAtAnyMomentBesideAnOpenGandelorLosesNothingAndDoublesNothing) {
    using Clock = std::chrono::steady_clock;
    const BilledBlocks split = SplitBilledBlocks(sample);
    const auto fresh = [&] {
        fs::remove_all(folder);
        WriteRecordFile(file, sample);
    };
    fresh();
    GandelorBeside gandelor(directory.Path());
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
    EXPECT_TRUE(gandelor.Close());
    EXPECT_TRUE(SameRecord(ReadRecordFile(file), split.Remaining));
    // The kills must have met runs with their journal out, or the test proved nothing. Under the
    // sanitizer a run's start takes most of its time and few kills meet the journal: the plain
    // build's run is the proof, the sanitized one still checks every entry after every kill.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_GT(caughtUnderWay, 0);
#endif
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
    // A run on a fresh copy whose last call of the function fails as `error` says.
    ScriptOutcome FailingLast(const std::string& function, const std::string& error) const {
        Fresh();
        const long last = CountCalls("gandelor", {"--archive"}, directory.Path()).at(function);
        Fresh();
        return RunWithFault("gandelor", {"--archive"}, directory.Path(), {function, last, error});
    }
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
    const ScriptOutcome run = FailingLast("fsync", "EIO");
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
    const ScriptOutcome run = FailingLast("unlink", "EIO");
    EXPECT_EQ(run.Exit, 0) << run.Shown;
    EXPECT_TRUE(JournalLeft());
    EXPECT_EQ(RunProgram("gandelko", {"b", "2"}, directory.Path()).Exit, 0);
    EXPECT_FALSE(JournalLeft());
    ASSERT_EQ(Archives().size(), 1u);
    EXPECT_TRUE(SameRecord(ReadRecordFile(folder / Archives().front()), split.Archive));
}

// Real other users in a shared folder with the sticky bit, as setpriv makes them: Alice (4101,
// whose group 4101 is the team) and Bob (4102).

constexpr uid_t Alice = 4101;
constexpr uid_t Bob = 4102;

std::vector<std::string> As(uid_t user, const std::string& groups = "--clear-groups") {
    return {"/usr/bin/setpriv", "--reuid=" + std::to_string(user),
            "--regid=" + std::to_string(user), groups};
}

class SharedArchive : public ArchiveEndToEnd {
  protected:
    void SetUp() override {
        if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "needs root and setpriv";
        fs::permissions(directory.Path(), static_cast<fs::perms>(01777));
        WriteRecordFile(file, sample);
    }
    void Own(const fs::path& path, uid_t user, mode_t mode) const {
        ASSERT_EQ(::chown(path.c_str(), user, Alice), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    static struct stat StatusOf(const fs::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status;
    }
    TempDirectory elsewhere;
};

struct Planted {
    const char* Name;
    void (*Plant)(const fs::path& folder, const fs::path& elsewhere);
    const char* Refusal;  // the message after "GANDELOR-Archiv "
};
void PrintTo(const Planted& planted, std::ostream* out) {
    *out << planted.Name;
}

class PlantedArchiveFolder : public SharedArchive, public ::testing::WithParamInterface<Planted> {};

// Bob archives his own data file; Alice has planted the archive folder.
TEST_P(PlantedArchiveFolder, IsRefusedAndNothingMoves) {
    const Planted& planted = GetParam();
    Own(file, Bob, 0644);
    Own(elsewhere.Path(), Alice, 0777);
    planted.Plant(folder, elsewhere.Path());
    const std::string before = FileBytes(file);

    const ScriptOutcome run = RunProgram("gandelor", {"--archive"}, directory.Path(), As(Bob));
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Shown, "GANDELOR-Archiv " + std::string(planted.Refusal) + "\n");
    EXPECT_EQ(run.Printed, "");
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Plantings, PlantedArchiveFolder,
    ::testing::Values(
        Planted{"ALinkToAFolderOfAnotherUser",
                [](const fs::path& folder, const fs::path& elsewhere) {
                    fs::create_directory_symlink(elsewhere, folder);
                    ASSERT_EQ(::lchown(folder.c_str(), Alice, Alice), 0);
                },
                "ist ein symbolischer Verweis eines anderen Benutzers und wird nicht benutzt"},
        Planted{"AFolderOfAnotherUser",
                [](const fs::path& folder, const fs::path&) {
                    fs::create_directory(folder);
                    ASSERT_EQ(::chown(folder.c_str(), Alice, Alice), 0);
                    fs::permissions(folder, fs::perms::all);
                },
                "geh\u00f6rt einem Benutzer, der die Datendatei nicht \u00e4ndern darf, und wird "
                "nicht benutzt"},
        Planted{"APlainFile",
                [](const fs::path& folder, const fs::path&) { WriteFileBytes(folder, "Notizen"); },
                "ist kein Ordner"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SharedArchive, AJournalThatIsNoPlainFileIsRefused) {
    fs::create_directory(folder);
    const fs::path journal = folder / ".GANDELOR.DAT.Archivlauf";
    for (const bool link : {true, false}) {
        fs::remove(journal);
        if (link)
            fs::create_symlink(elsewhere / "Journal", journal);
        else
            ASSERT_EQ(::mkfifo(journal.c_str(), 0644), 0);
        const ScriptOutcome run = Archive();
        EXPECT_EQ(run.Exit, 2);
        EXPECT_EQ(run.Shown,
                  "GANDELOR-Archiv/.GANDELOR.DAT.Archivlauf ist keine gew\u00f6hnliche Datei und "
                  "wird nicht benutzt\n");
        EXPECT_TRUE(SameRecord(ReadRecordFile(file), sample));
        EXPECT_EQ(Archives(), std::vector<std::string>{".GANDELOR.DAT.Archivlauf"});
    }
}

// Bob of the team made the archive folder beside Alice's team file: whoever made it could change
// the data file anyway.
TEST_F(SharedArchive, ATeamMembersFolderIsUsed) {
    Own(file, Alice, 0660);
    fs::create_directory(folder);
    Own(folder, Bob, 0770);
    const ScriptOutcome run = RunProgram("gandelor", {"--archive"}, directory.Path(), As(Alice));
    EXPECT_EQ(run.Exit, 0) << run.Shown;
    ASSERT_EQ(Archives().size(), 1u);
    EXPECT_TRUE(
        SameRecord(ReadRecordFile(folder / Archives().front()), SplitBilledBlocks(sample).Archive));
}

// Alice's file of the team in the team's folder: Bob archives first, then Alice archives and
// exports what both archived.
TEST_F(SharedArchive, ATeamMembersArchiveFolderServesTheWholeTeam) {
    fs::permissions(directory.Path(), static_cast<fs::perms>(0770));
    ASSERT_EQ(::chown(directory.Path().c_str(), Alice, Alice), 0);
    Own(file, Alice, 0660);
    const std::vector<std::string> bob = As(Bob, "--groups=" + std::to_string(Alice));
    const ScriptOutcome first = RunProgram("gandelor", {"--archive"}, directory.Path(), bob);
    ASSERT_EQ(first.Exit, 0) << first.Shown;
    const struct stat made = StatusOf(folder);
    EXPECT_EQ(made.st_gid, Alice);
    EXPECT_EQ(made.st_mode & 07777, 0770u);
    ASSERT_EQ(Archives().size(), 1u);
    const struct stat archived = StatusOf(folder / Archives().front());
    EXPECT_EQ(archived.st_gid, Alice);
    EXPECT_EQ(archived.st_mode & 07777, 0440u);

    // Another billed block, written as Bob's save left the file.
    const struct stat data = StatusOf(file);
    TimeDatabase later = ReadRecordFile(file);
    later.setState(1, 1, EntryState::Billed);
    WriteRecordFile(file, later);
    Own(file, data.st_uid, data.st_mode & 07777);
    const ScriptOutcome second = RunProgram("gandelor", {"--archive"}, directory.Path(), As(Alice));
    ASSERT_EQ(second.Exit, 0) << second.Shown;
    ASSERT_EQ(Archives().size(), 2u);

    std::vector<std::string> exported = {"--export", "csv"};
    for (const std::string& name : Archives()) exported.push_back("GANDELOR-Archiv/" + name);
    const ScriptOutcome csv = RunProgram("gandelor", exported, directory.Path(), As(Alice));
    EXPECT_EQ(csv.Exit, 0) << csv.Shown;
    EXPECT_NE(csv.Printed.find("B\u00fcro M\u00fcller"), std::string::npos) << csv.Printed;
}

// A run killed just before the data file's rename, through one name of the data file, and the next
// start through another: the journal belongs to the file itself, so the start finds it.
TEST_F(FaultedArchive, ARunKilledBeforeTheRenameIsSettledThroughAnyNameOfTheDataFile) {
    fs::create_directory(directory / "Daten");
    const fs::path real = directory / "Daten/GANDELOR.DAT";
    fs::create_symlink("Daten/GANDELOR.DAT", directory / "Zeit.DAT");
    const fs::path archives = directory / "Daten/GANDELOR-Archiv";
    for (const auto& [runName, startName] : {std::pair{"Zeit.DAT", "Daten/GANDELOR.DAT"},
                                             std::pair{"Daten/GANDELOR.DAT", "Zeit.DAT"}}) {
        SCOPED_TRACE(runName);
        fs::remove_all(archives);
        WriteRecordFile(real, sample, "Rest");
        long renames = 0;
        {
            const ScopedEnvironment named("GANDELOR_DATA", runName);
            renames = CountCalls("gandelor", {"--archive"}, directory.Path()).at("rename");
            fs::remove_all(archives);
            WriteRecordFile(real, sample, "Rest");
            EXPECT_EQ(RunWithFault("gandelor", {"--archive"}, directory.Path(),
                                   {"rename", renames, "KILL"})
                          .Exit,
                      -1);
        }
        ASSERT_TRUE(fs::exists(archives / ".GANDELOR.DAT.Archivlauf"));
        EXPECT_TRUE(SameRecord(ReadRecordFile(real), sample));

        const ScopedEnvironment named("GANDELOR_DATA", startName);
        EXPECT_EQ(RunProgram("gandelko", {"b", "2"}, directory.Path()).Exit, 0);
        EXPECT_TRUE(fs::is_empty(archives));
        TimeDatabase stamped = ReadRecordFile(real);
        EXPECT_EQ(stamped.state(2, 2), EntryState::Begun);
        stamped.setState(2, 2, EntryState::Free);
        stamped.setBeginStamp(2, 2, 0);
        EXPECT_TRUE(SameRecord(stamped, sample));
    }
}

// GANDELKO refused on the archive file, as an older GANDELKO did, wrote it anew: the undo finds it
// by name and entries all the same.
TEST_F(FaultedArchive, TheUndoFindsTheArchiveFileWrittenAnewSinceTheKill) {
    EXPECT_EQ(FailingLast("rename", "KILL").Exit, -1);
    std::vector<std::string> files = Archives();
    std::erase(files, ".GANDELOR.DAT.Archivlauf");
    ASSERT_EQ(files.size(), 1u);
    const fs::path archive = folder / files.front();
    const fs::path anew = folder / "anew";
    WriteRecordFile(anew, ReadRecordFile(archive));
    fs::rename(anew, archive);

    EXPECT_EQ(RunProgram("gandelko", {"b", "2"}, directory.Path()).Exit, 0);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(ReadRecordFile(file).state(2, 2), EntryState::Begun);
}

}  // namespace
}  // namespace gandelor::test
