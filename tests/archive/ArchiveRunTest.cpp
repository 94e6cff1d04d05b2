// Archive runs on data files in a scratch directory, and the settling of runs killed at each
// step: afterwards every entry is in the data file or in one archive file, never in both.

#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "DataFileFixture.h"
#include "FileSystemFaults.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "VirtualMachine.h"
#include "archive/ArchiveCommand.h"
#include "archive/ArchiveJournal.h"
#include "archive/ArchiveRun.h"
#include "database/DataFile.h"
#include "database/DataFileError.h"
#include "database/SharedDataFile.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;

using test::OwnFileShape;
using test::RecordBuilder;

// Gives each test a scratch directory, the paths a run uses and a sample record. Writing the
// sample to disk is left to the tests, since some need another record or no data file at all.
class ArchiveRunTest : public test::VirtualMachineTest {
  protected:
    fs::path Archived(const std::string& name) const { return folder / name; }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        // Names with a leading dot are listed too, so a journal or a half-written file left behind
        // shows up as an extra name. The order of a directory listing is unspecified, hence the
        // sort.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
    // Every entry of `before`, once: the archive files' entries in the order of their runs,
    // then the data file's.
    void ExpectEveryEntryOnce(const TimeDatabase& before,
                              const std::vector<std::string>& archives) const {
        // Entries are joined per project and compared in order without slot numbers: one that is
        // lost, doubled, changed or out of order fails, one that only moved to a lower slot
        // passes. For project 1 of the sample after one run, the archive file gives the former
        // slot 1 and the data file the former slots 2 and 3.
        const TimeDatabase now = test::ReadRecordFile(file);
        for (int p = 1; p <= ProjectCount; ++p) {
            std::vector<test::StoredEntry> entries;
            for (const std::string& name : archives) {
                const auto held = test::StoredEntries(test::ReadRecordFile(folder / name), p);
                entries.insert(entries.end(), held.begin(), held.end());
            }
            const auto remaining = test::StoredEntries(now, p);
            entries.insert(entries.end(), remaining.begin(), remaining.end());
            EXPECT_EQ(entries, test::StoredEntries(before, p)) << p;
        }
    }

    // Members are initialised in the order they stand here, so directory has to come before the
    // paths built from it, and folder before journal.
    test::TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
    const fs::path folder = directory / "GANDELOR-Archiv";
    const fs::path journal = folder / ".GANDELOR.DAT.Archivlauf";
    // firstName is built on this moment, 5.3.1996 9:05 giving 1996-03-05-0905, so the two can only
    // be changed together.
    const PackedStamp moment = test::Stamp("5.3.1996 9:05");
    const std::string firstName = "GANDELOR-1996-03-05-0905.DAT";
    // Project 1 has a billed entry followed by an ended and a begun one, project 2 has nothing
    // billed, and project 3 ends on its mark. A run therefore takes one, none and two entries from
    // them.
    const TimeDatabase sample = RecordBuilder()
                                    .Projects(3)
                                    .Rates({80, 95})
                                    .Billed(1, "1.3.1996 8:00", "9:00", 1)
                                    .Ended(1, "2.3.1996 8:00", "9:30", 2)
                                    .Begun(1, "4.3.1996 8:00")
                                    .Ended(2, "1.3.1996 8:00", "9:00", 1)
                                    .Ended(3, "1.3.1996 8:00", "9:00", 2)
                                    .Billed(3, "2.3.1996 8:00", "9:00", 1)
                                    .Build();
};

TEST_F(ArchiveRunTest, ARunWritesTheArchiveFileThenTheDataFileAndLeavesNothingElse) {
    // The extra bytes make the data file longer than RecordSize. The run has to keep them there
    // and leave them out of the archive file.
    test::WriteRecordFile(file, sample, "Rest");
    const ArchiveOutcome outcome = ArchiveBilledBlocks(file, moment);

    EXPECT_EQ(outcome.ArchiveFile, Archived(firstName));
    // The two counts are entries archived and entries left. Project 3's ended entry in slot 1 goes
    // along because the mark in slot 2 closes what stands before it; project 2 has no mark and is
    // not listed.
    EXPECT_EQ(outcome.Projects,
              (std::vector<ArchivedProject>{{1, "Projekt 1", 1, 2}, {3, "Projekt 3", 2, 0}}));
    const BilledBlocks split = SplitBilledBlocks(sample);
    EXPECT_EQ(test::FileBytes(Archived(firstName)).size(), RecordSize);
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(Archived(firstName)), split.Archive));
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), split.Remaining));
    EXPECT_TRUE(test::FileBytes(file).ends_with("Rest"));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{firstName});
    ExpectEveryEntryOnce(sample, {firstName});
}

TEST_F(ArchiveRunTest, ASecondRunInTheSameMinuteTakesTheNextNameAndOverwritesNothing) {
    test::WriteRecordFile(file, sample);
    ArchiveBilledBlocks(file, moment);
    const std::string first = test::FileBytes(Archived(firstName));
    TimeDatabase later = test::ReadRecordFile(file);
    // Project 2's one ended entry becomes billed, which gives the second run something to archive,
    // as the first has taken the other marks.
    later.setState(2, 1, EntryState::Billed);
    test::WriteRecordFile(file, later);

    EXPECT_EQ(ArchiveBilledBlocks(file, moment).ArchiveFile,
              Archived("GANDELOR-1996-03-05-0905-2.DAT"));
    EXPECT_EQ(test::FileBytes(Archived(firstName)), first);
    // The names are sorted by character, and '-' comes before '.', so the second file stands
    // first.
    EXPECT_EQ(FolderNames(),
              (std::vector<std::string>{"GANDELOR-1996-03-05-0905-2.DAT", firstName}));
    EXPECT_EQ(test::StoredEntries(test::ReadRecordFile(file), 2).size(), 0u);
}

TEST_F(ArchiveRunTest, NothingToArchiveWritesNothing) {
    const TimeDatabase unbilled = RecordBuilder().Projects(1).Rates({80}).Full(1).Build();
    test::WriteRecordFile(file, unbilled);
    EXPECT_TRUE(ArchiveBilledBlocks(file, moment).Projects.empty());
    // Even the folder is made only when there is something to archive.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), unbilled));
}

TEST_F(ArchiveRunTest, AMissingDataFileIsRefusedAndNothingIsWritten) {
    EXPECT_THROW(ArchiveBilledBlocks(file, moment), DataFileError);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(file));
}

// An open GANDELOR holds the file only while it reads or changes it: the run goes through beside
// it, and the screen's next change lands on the archived record, in the slot its entry has now.
TEST_F(ArchiveRunTest, RunsBesideAnOpenGandelorWhoseNextChangeKeepsIt) {
    test::WriteRecordFile(file, sample);
    TimeDatabase shown;
    SharedDataFile gandelor(file, shown, test::MachinePatience());
    // The begun entry stands behind a billed and an ended one. Once the billed one is archived, it
    // sits in slot 2.
    ASSERT_EQ(shown.firstBegunSlot(1), 3);

    EXPECT_FALSE(ArchiveBilledBlocks(file, moment).Projects.empty());
    gandelor.Apply(shown, [](TimeDatabase& record) {
        // The slot is looked up inside the change, on the record as the file holds it now. Slot 3,
        // seen before the run, is free by then, and writing there would leave the begun entry open
        // in slot 2.
        const int open = record.firstBegunSlot(1);
        record.setEndStamp(1, open, test::Stamp("4.3.1996 9:05"));
        record.setState(1, open, EntryState::Ended);
    });
    EXPECT_FALSE(gandelor.TakeFailure());

    const TimeDatabase saved = test::ReadRecordFile(file);
    // Apply has also brought shown to the state of the file, so the screen's copy no longer holds
    // the archived entry.
    EXPECT_TRUE(test::SameRecord(saved, shown));
    EXPECT_EQ(saved.state(1, 2), EntryState::Ended);
    EXPECT_EQ(saved.endStamp(1, 2), test::Stamp("4.3.1996 9:05"));
    const auto archived = test::StoredEntries(test::ReadRecordFile(Archived(firstName)), 1);
    EXPECT_EQ(archived.size(), 1u) << "the billed entry stays archived";
    EXPECT_EQ(test::StoredEntries(saved, 1).size(), 2u);
}

TEST_F(ArchiveRunTest, ADataFileThatCannotBeSavedKeepsItsEntriesAndGetsNoArchiveFile) {
    test::WriteRecordFile(file, sample);
    // The folder is made beforehand so that creating it is not what fails in the read-only
    // directory: the error has to come from saving the data file.
    fs::create_directory(folder);
    const test::ReadOnlyDirectory dataFolder(directory.Path());
    // EXPECT_THROW would not do here, because the kind of problem in the exception is checked as
    // well.
    try {
        ArchiveBilledBlocks(file, moment);
        ADD_FAILURE() << "archived without saving";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.Problem(), DataFileProblem::Unwritable);
    }
    // The empty list also shows that the journal is gone, so the next start finds no run to
    // settle.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{});
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), sample));
}

// The step of a run after which it was killed.
enum class KilledAfter { Journal, ArchiveFile, DataFile, DataFileAndALaterStamp };

// One round of the test below: the state to build on disk and what settling makes of it. A run
// counts as done once the data file is saved; before that it is undone.
struct Interrupted {
    KilledAfter Step;
    bool ArchiveKept;  // whether the archive file belongs to the outcome
};

// No process is killed here. Each round lays out the files as a run leaves them after the given
// step, then settles them as a start does.
TEST_F(ArchiveRunTest, AKilledRunIsFinishedOrUndoneAtTheNextStart) {
    // Slot 2 is project 2's first free one. With this entry the data file no longer equals
    // split.Remaining, and the run must still be recognised as finished, or its archive file would
    // be removed and the entries lost.
    const auto stampLater = [](TimeDatabase record) {
        record.setState(2, 2, EntryState::Begun);
        record.setBeginStamp(2, 2, test::Stamp("5.3.1996 9:05"));
        return record;
    };
    const BilledBlocks split = SplitBilledBlocks(sample);
    for (const Interrupted& run : {Interrupted{KilledAfter::Journal, false},
                                   {KilledAfter::ArchiveFile, false},
                                   {KilledAfter::DataFile, true},
                                   {KilledAfter::DataFileAndALaterStamp, true}}) {
        SCOPED_TRACE(static_cast<int>(run.Step));
        const bool stamped = run.Step == KilledAfter::DataFileAndALaterStamp;
        fs::remove_all(folder);
        fs::create_directory(folder);
        test::WriteRecordFile(file, sample);
        // The journal holds the whole archive record and the name it is to get, which lets the
        // start compare them with the data file and the folder.
        WriteJournal(journal, {split.Archive, firstName}, OwnFileShape());
        // A partly written file under a temporary form of the archive's name. It has to go in each
        // round, whether the run is finished or undone.
        test::WriteFileBytes(folder / ("." + firstName + ".a1B2c3"), "halb");
        // The archive file is a second link to the journal's inode, so it is complete from the
        // moment its name exists.
        if (run.Step != KilledAfter::Journal) fs::create_hard_link(journal, Archived(firstName));
        if (run.Step == KilledAfter::DataFile) test::WriteRecordFile(file, split.Remaining);
        if (stamped) test::WriteRecordFile(file, stampLater(split.Remaining));
        // Read back before settling, because the start must leave the data file's record as it
        // finds it in each of the four cases.
        const TimeDatabase data = test::ReadRecordFile(file);

        FinishInterruptedArchive(file, test::MachinePatience());
        const std::vector<std::string> kept =
            run.ArchiveKept ? std::vector<std::string>{firstName} : std::vector<std::string>{};
        EXPECT_EQ(FolderNames(), kept);
        EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), data));
        const TimeDatabase everything = stamped ? stampLater(sample) : sample;
        ExpectEveryEntryOnce(everything, kept);

        // The next run archives what is left, once.
        ArchiveBilledBlocks(file, moment);
        // After an undone run the billed entries were still in the data file and firstName was
        // free again. After a finished one nothing billed was left, so the last run wrote nothing.
        // Either way firstName is the only archive file.
        ExpectEveryEntryOnce(everything, {firstName});
    }
}

TEST_F(ArchiveRunTest, UndoingRemovesTheFileTheJournalNamesOnlyWhileItHoldsTheRunsEntries) {
    // Another data file of the folder archived in the same minute and took the name first: its
    // file is not the run's own. The run's own file is found by name and entries, also where it
    // has been written anew since (another inode).
    const TimeDatabase archive = SplitBilledBlocks(sample).Archive;
    // Agrees with the run's archive in project 1 but lacks project 3's two entries, so it has to
    // be taken for another file and stay.
    const TimeDatabase other =
        RecordBuilder().Projects(1).Rates({80}).Billed(1, "1.3.1996 8:00", "9:00", 1).Build();
    TimeDatabase renamed = archive;
    // The entries are the same and only rate 1 differs, 81 instead of 80. The file must still be
    // recognised as the run's own, since the entries decide and not the rates.
    renamed.setRate(1, 81);
    struct Case {
        const TimeDatabase* Present;
        bool Removed;
    };
    for (const Case& named : {Case{&other, false}, Case{&archive, true}, Case{&renamed, true}}) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        test::WriteRecordFile(file, sample);
        test::WriteRecordFile(Archived(firstName), *named.Present);
        WriteJournal(journal, {archive, firstName}, OwnFileShape());

        // The data file still holds the sample with its marks, so the run never got as far as
        // saving and is to be undone.
        FinishInterruptedArchive(file, test::MachinePatience());
        EXPECT_EQ(FolderNames(),
                  named.Removed ? std::vector<std::string>{} : std::vector<std::string>{firstName});
        EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), sample));
    }
}

TEST_F(ArchiveRunTest, AFolderThatMayBeWrittenButNotReadIsArchivedIn) {
    test::WriteRecordFile(file, sample);
    // With write and execute but no read permission, known names can be opened and new ones made,
    // but the directory cannot be listed. The run must not depend on listing it.
    fs::permissions(directory.Path(), fs::perms::owner_write | fs::perms::owner_exec);
    {
        const test::ModesBindRoot binding;
        EXPECT_EQ(ArchiveBilledBlocks(file, moment).ArchiveFile, Archived(firstName));
    }
    fs::permissions(directory.Path(), fs::perms::owner_all);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{firstName});
    ExpectEveryEntryOnce(sample, {firstName});
}

// The archive file is read only: nobody is to change an archive by accident.
TEST_F(ArchiveRunTest, TheFolderAndTheArchiveFileTakeTheDataFilesGroupAndMode) {
    // The folder gets the data file's mode with execute added where read is set, 0660 giving 0770
    // and 0644 giving 0755. The archive file gets it without the write bits, 0660 giving 0440.
    struct Case {
        mode_t Data;
        mode_t Folder;
        mode_t Archive;
    };
    for (const Case& shared :
         {Case{0660, 0770, 0440}, Case{0644, 0755, 0444}, Case{0600, 0700, 0400}}) {
        // The trace shows the mode in decimal: 432 is 0660, 420 is 0644 and 384 is 0600.
        SCOPED_TRACE(shared.Data);
        // Removed so that each round's run makes the folder anew, from this round's mode.
        fs::remove_all(folder);
        test::WriteRecordFile(file, sample);
        ASSERT_EQ(::chmod(file.c_str(), shared.Data), 0);
        // Giving a file to another user normally takes root's rights. Without them the test stops
        // here, as the owner checks below would have no ground.
        ASSERT_EQ(::chown(file.c_str(), 4101, 4101), 0);
        ArchiveBilledBlocks(file, moment);
        struct stat made {};
        ASSERT_EQ(::stat(folder.c_str(), &made), 0);
        // The mask drops the file type but keeps the setuid, setgid and sticky bits, so one of
        // those set on the folder fails as well.
        EXPECT_EQ(made.st_mode & 07777, shared.Folder);
        EXPECT_EQ(made.st_uid, 4101u);
        EXPECT_EQ(made.st_gid, 4101u);
        struct stat archive {};
        ASSERT_EQ(::stat(Archived(firstName).c_str(), &archive), 0);
        EXPECT_EQ(archive.st_mode & 07777, shared.Archive);
        EXPECT_EQ(archive.st_uid, 4101u);
        EXPECT_EQ(archive.st_gid, 4101u);
    }
}

TEST_F(ArchiveRunTest, AStartRemovesTheJournalsPassingNameWhereARunWasKilledInItsRename) {
    test::WriteRecordFile(file, sample);
    fs::create_directory(folder);
    // The passing name is the journal's own with a dot before it and .neu behind, hence the two
    // dots. Its content is complete, but under this name it is not a journal to act on, only a
    // file to remove.
    WriteJournal(folder / "..GANDELOR.DAT.Archivlauf.neu",
                 {SplitBilledBlocks(sample).Archive, firstName}, OwnFileShape());
    FinishInterruptedArchive(file, test::MachinePatience());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{});
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), sample));
}

// The lines of a run as gandelor --archive writes them.
class ArchiveCommandTest : public ArchiveRunTest {
  protected:
    std::ostringstream errors;
};

TEST_F(ArchiveCommandTest, ProjectNamesAreShownAsTheirGlyphsNeverAsControlBytes) {
    TimeDatabase named = sample;
    // The name holds two terminal commands, one setting the window title and one clearing the
    // screen, and ends on a byte beyond ASCII.
    named.setName(1, "\x1b]0;x\x07\x1b[2J\x81");
    test::WriteRecordFile(file, named);
    std::ostringstream lines;
    EXPECT_EQ(RunArchiveCommand(file, lines, errors, moment), ExitCode::Done);
    EXPECT_EQ(lines.str().find('\x1b'), std::string::npos) << lines.str();
    // Each byte appears as its code page 437 glyph: 0x1B as a left arrow, 0x07 as a bullet, 0x81
    // as a u umlaut. The words before the bracket do not come from the name, which was
    // overwritten.
    EXPECT_NE(lines.str().find("Projekt 1 (\u2190]0;x\u2022\u2190[2J\u00fc): "), std::string::npos)
        << lines.str();
}

// gandelor --archive draws no screen and installs no back end: the data file's lock and the
// archive's name need none.
TEST_F(ArchiveCommandTest, RunsWithoutAPlatformBackEnd) {
    test::WriteRecordFile(file, sample);
    platform::UninstallBackend();
    std::ostringstream lines;
    EXPECT_EQ(RunArchiveCommand(file, lines, errors, test::Stamp("9.3.1996 17:42")),
              ExitCode::Done);
    // Put back right after the command, so that only the command has to do without it.
    platform::InstallBackend(Machine);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"GANDELOR-1996-03-09-1742.DAT"});
    ExpectEveryEntryOnce(sample, {"GANDELOR-1996-03-09-1742.DAT"});
}

TEST_F(ArchiveCommandTest, AFolderThatCannotBeMadeIsToldWithTheCauseInGerman) {
    test::WriteRecordFile(file, sample);
    std::ostringstream lines;
    {
        // Unlike in the test with an unwritable data file, the archive folder does not exist yet,
        // so the run already fails at mkdir.
        const test::ReadOnlyDirectory fault(directory.Path());
        EXPECT_EQ(RunArchiveCommand(file, lines, errors, moment), ExitCode::FileProblem);
    }
    EXPECT_EQ(errors.str(),
              "Archivieren fehlgeschlagen: mkdir " + folder.string() + ": Keine Berechtigung\n");
    EXPECT_EQ(lines.str(), "");
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), sample));
}

TEST_F(ArchiveCommandTest, NothingBilledIsASilentSuccess) {
    const TimeDatabase unbilled =
        RecordBuilder().Projects(1).Rates({80}).Ended(1, "1.3.1996 8:00", "9:00", 1).Build();
    test::WriteRecordFile(file, unbilled);
    std::ostringstream lines;
    EXPECT_EQ(RunArchiveCommand(file, lines, errors, moment), ExitCode::Done);
    EXPECT_EQ(lines.str(), "");
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), unbilled));
}

TEST_F(ArchiveCommandTest, LinesThatCannotBeWrittenAreToldAndTheRunStaysDone) {
    test::WriteRecordFile(file, sample);
    // Writes to /dev/full fail for lack of space. The stream is buffered, so short lines fail only
    // when flushed, and the command has to flush before it can tell.
    std::ofstream full("/dev/full");
    // FileProblem does not mean here that nothing was archived: the entries have moved, and a
    // repeated run would find nothing billed.
    EXPECT_EQ(RunArchiveCommand(file, full, errors, moment), ExitCode::FileProblem);
    EXPECT_EQ(errors.str(), "Die Ausgabe kann nicht geschrieben werden.\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{firstName});
    ExpectEveryEntryOnce(sample, {firstName});
}

}  // namespace
}  // namespace gandelor
