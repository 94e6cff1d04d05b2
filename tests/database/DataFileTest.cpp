/*
 * Tries loading, saving and locking of the data file on real files in a temporary directory.
 * LoadDatabase needs an existing file it may write, while LoadOrCreateDatabase creates a missing
 * one and accepts one it may only read. Both fill a record and return a DataFile that holds the
 * lock until it is destroyed, and SaveDatabase takes that handle to put a new file under the name.
 * Tests that wait for a lock mostly do so on the simulated clock, and the groups cover creation,
 * refusals, saving, waiting, links, ownership and leftovers.
 */
#include "database/DataFile.h"

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <algorithm>
#include <any>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "DataFileFixture.h"
#include "FileSystemFaults.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "VirtualMachine.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using test::DirectoryEntries;
using test::FileBytes;
using test::ProblemOf;
using test::RecordBuilder;
using test::SameRecord;

// Another program's hold on the file: its own open file description, locked.
class ForeignLock {
  public:
    // flock belongs to the open file description, so a separate open conflicts with a DataFile
    // even inside one process. LOCK_NB makes a lock that is already taken fail the test instead of
    // hanging it.
    explicit ForeignLock(const fs::path& path) : descriptor_(::open(path.c_str(), O_RDWR)) {
        EXPECT_EQ(::flock(descriptor_.Get(), LOCK_EX | LOCK_NB), 0);
    }

  private:
    FileDescriptor descriptor_;
};

class DataFileTest : public test::VirtualMachineTest {
  protected:
    test::TempDirectory directory;
    // Only the name: each test decides what lies there. It is built from `directory`, which must
    // therefore be declared first.
    const fs::path file = directory / "GANDELOR.DAT";
    TimeDatabase record;
    const TimeDatabase sample = RecordBuilder().Projects(2).Rates({80}).Build();
};

TEST_F(DataFileTest, StartWithoutAFileCreatesAnEmptyRecord) {
    // Fixed so that the mode checked below does not depend on the caller: 0666 without 022 is
    // 0644.
    const mode_t previous = ::umask(022);
    const DataFile handle = LoadOrCreateDatabase(record, file);
    ::umask(previous);
    std::string expected(RecordSize, '\0');
    // An empty record is zero throughout except for its last byte, which is 1.
    expected.back() = 1;
    EXPECT_EQ(FileBytes(file), expected);
    EXPECT_TRUE(SameRecord(record, RecordBuilder().Build()));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
    EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<fs::path>{"GANDELOR.DAT"});
}

TEST_F(DataFileTest, GandelkoWithoutAFileReportsItMissingAndCreatesNothing) {
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(record, file); }), DataFileProblem::Missing);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(DataFileTest, AFileShorterThanARecordIsReportedAndLeftAlone) {
    // One byte below the limit. The filler is not zero, so a file that was padded or made anew
    // would be noticed.
    const std::string shortFile(RecordSize - 1, '\x07');
    test::WriteFileBytes(file, shortFile);
    EXPECT_EQ(ProblemOf([&] { LoadOrCreateDatabase(record, file); }), DataFileProblem::TooShort);
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(record, file); }), DataFileProblem::TooShort);
    EXPECT_EQ(FileBytes(file), shortFile);
}

TEST_F(DataFileTest, AFileThatCannotBeOpenedIsUnreadableNotMissing) {
    // A directory exists under the name but cannot be opened for writing, not even by root. Taking
    // it for a missing file would lead to an attempt to create one.
    fs::create_directory(file);
    EXPECT_EQ(ProblemOf([&] { LoadOrCreateDatabase(record, file); }), DataFileProblem::Unreadable);
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(DataFileTest, SaveReplacesTheRecordAndKeepsTheBytesBehindIt) {
    test::WriteRecordFile(file, sample, "tail bytes");
    DataFile handle = LoadOrCreateDatabase(record, file);
    EXPECT_TRUE(SameRecord(record, sample));
    // The tail is 10 bytes long.
    EXPECT_EQ(FileBytes(file).size(), RecordSize + 10);  // loading writes nothing

    record.setName(3, "Neu");
    SaveDatabase(handle, record);
    EXPECT_TRUE(SameRecord(test::ReadRecordFile(file), record));
    EXPECT_EQ(FileBytes(file).substr(RecordSize), "tail bytes");
    EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<fs::path>{"GANDELOR.DAT"});
}

// The new file has to replace the target in the target's own directory; a rename over the link
// would leave a regular file there and the target out of date.
TEST_F(DataFileTest, SaveKeepsTheModeAndUpdatesTheTargetOfASymbolicLink) {
    test::TempDirectory elsewhere;
    const fs::path target = elsewhere / "daten.dat";
    test::WriteRecordFile(target, sample);
    // Differs from the mode a new file commonly gets, so a save that forgot to copy the mode would
    // show.
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink(target, file);

    DataFile handle = LoadDatabase(record, file);
    record.setRate(2, 95);
    SaveDatabase(handle, record);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(SameRecord(test::ReadRecordFile(target), record));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
}

TEST_F(DataFileTest, ASaveThatFailsLeavesTheOldFileAsItWas) {
    test::WriteRecordFile(file, sample);
    DataFile handle = LoadDatabase(record, file);
    record.setName(3, "Verloren");

    // The file size limit stops every write beyond it, even for root.
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Going beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that SaveDatabase can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    // Half a record, so the save gets under way and then breaks off.
    small.rlim_cur = RecordSize / 2;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The outcome is kept until limit and handler are restored, because the limit holds for the
    // whole process, including the files the checks or the test output may write.
    const auto problem = ProblemOf([&] { SaveDatabase(handle, record); });
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(problem, DataFileProblem::Unwritable);
    EXPECT_TRUE(SameRecord(test::ReadRecordFile(file), sample));
    EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<fs::path>{"GANDELOR.DAT"});
}

// Every holder (GANDELOR for one command, GANDELKO, or a program that knows only the file's lock)
// is waited for 30 seconds, then the file counts as busy.
TEST_F(DataFileTest, ALockedFileIsWaitedForThenBusy) {
    struct Case {
        const char* Holder;
        // std::any lets one table hold different kinds of holder; it accepts only copyable values,
        // hence the shared pointers.
        std::function<std::any()> Hold;
        DataFileProblem Problem;
        int WaitedMs;
    };
    const Case cases[] = {
        {"GANDELOR",
         [&] { return std::any(std::make_shared<DataFile>(LoadOrCreateDatabase(record, file))); },
         DataFileProblem::Busy, 30'000},
        {"GANDELKO",
         [&] { return std::any(std::make_shared<DataFile>(LoadDatabase(record, file))); },
         DataFileProblem::Busy, 30'000},
        {"lock only", [&] { return std::any(std::make_shared<ForeignLock>(file)); },
         DataFileProblem::Busy, 30'000},
    };
    test::WriteRecordFile(file, sample);
    const std::string before = FileBytes(file);
    for (const Case& held : cases) {
        SCOPED_TRACE(held.Holder);
        // Lives for one turn of the loop, so the lock is free again before the next holder takes
        // it.
        const std::any holder = held.Hold();
        const int start = Machine.ElapsedMs();
        TimeDatabase other;
        EXPECT_EQ(ProblemOf([&] { LoadDatabase(other, file, test::MachinePatience()); }),
                  held.Problem);
        EXPECT_EQ(ProblemOf([&] { LoadOrCreateDatabase(other, file, test::MachinePatience()); }),
                  held.Problem);
        // Two loads wait one after the other, 2 x 30,000 = 60,000 ms, with 100 ms allowed on top.
        EXPECT_GE(Machine.ElapsedMs() - start, 2 * held.WaitedMs);
        EXPECT_LE(Machine.ElapsedMs() - start, 2 * held.WaitedMs + 100);
    }
    EXPECT_EQ(FileBytes(file), before);
    // With the last holder gone the file opens again, so the waits in vain left no lock behind.
    EXPECT_NO_THROW(LoadDatabase(record, file));
}

// An archive file, or a data file made read-only: GANDELOR may look at it, under the lock that
// keeps others off while it reads; GANDELKO, which comes to change it, is refused.
TEST_F(DataFileTest, GandelorOpensAFileItMayNotWriteForReadingUnderItsLock) {
    test::WriteRecordFile(file, sample);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = FileBytes(file);
    // An optional, so that the lock can be let go in the middle of the test.
    std::optional<DataFile> gandelor;
    {
        // Makes the mode bits count for root too, but only within this block; the loads after it
        // may write again if the test runs as root.
        const test::ModesBindRoot binding;
        // Unreadable also covers a file that can be read but not opened for writing.
        EXPECT_EQ(ProblemOf([&] { LoadDatabase(record, file); }), DataFileProblem::Unreadable);
        gandelor.emplace(LoadOrCreateDatabase(record, file));
    }
    EXPECT_TRUE(gandelor->ReadOnly());
    EXPECT_TRUE(SameRecord(record, sample));
    // Root may open it for writing, and finds it held all the same.
    TimeDatabase other;
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(other, file, test::MachinePatience()); }),
              DataFileProblem::Busy);
    EXPECT_EQ(ProblemOf([&] { LoadOrCreateDatabase(other, file, test::MachinePatience()); }),
              DataFileProblem::Busy);
    // Releases the reader's lock, or the writer below would find the file busy.
    gandelor.reset();
    // Held by root's run, for writing: the run that may only read finds it held.
    const DataFile writer = LoadOrCreateDatabase(other, file);
    EXPECT_FALSE(writer.ReadOnly());
    {
        // The other way round: a run limited to reading must respect a writer's lock instead of
        // reading beside it.
        const test::ModesBindRoot binding;
        EXPECT_EQ(ProblemOf([&] { LoadOrCreateDatabase(record, file, test::MachinePatience()); }),
                  DataFileProblem::Busy);
    }
    EXPECT_EQ(FileBytes(file), before);
}

// Turns pass as the patience says, with no platform back end installed: gandelor --archive has
// none.
TEST_F(DataFileTest, TheWaitForTheLockNeedsNoBackEnd) {
    test::WriteRecordFile(file, sample);
    const ForeignLock holder(file);
    // From here a wait that went through the platform would find no back end; the callback in the
    // patience has to suffice.
    platform::UninstallBackend();
    std::chrono::milliseconds waited{0};
    int turns = 0;
    // Only adds up the turns and does not sleep, so the 30 seconds pass at once. 1500 turns make
    // 30,000 ms, which is 20 ms a turn.
    const LockPatience patience{.Wait = [&](std::chrono::milliseconds turn) {
        waited += turn;
        ++turns;
    }};
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(record, file, patience); }), DataFileProblem::Busy);
    // Put back before the checks, since the fixture expects its machine to be installed.
    platform::InstallBackend(Machine);
    EXPECT_EQ(waited, std::chrono::seconds(30));
    EXPECT_EQ(turns, 1500);
}

TEST_F(DataFileTest, TheLockLastsAsLongAsTheHandleAndSurvivesTheSave) {
    test::WriteRecordFile(file, sample);
    {
        DataFile gandelor = LoadOrCreateDatabase(record, file);
        SaveDatabase(gandelor, record);  // the name now leads to a new file
        TimeDatabase other;
        EXPECT_EQ(ProblemOf([&] { LoadDatabase(other, file, test::MachinePatience()); }),
                  DataFileProblem::Busy);
    }
    // The handle went out of scope with the block, and its lock with it.
    EXPECT_NO_THROW(LoadDatabase(record, file));
}

TEST_F(DataFileTest, AWaiterGetsTheFileTheHolderSavedNotTheReplacedOne) {
    test::MachineWithNeighbour machine;
    // The neighbour acts during the third pause, so the waiter has already opened the file and
    // found it locked.
    machine.NeighbourAtPause = 3;
    platform::InstallBackend(machine);
    test::WriteRecordFile(file, sample);
    std::optional<DataFile> first(LoadDatabase(record, file));
    TimeDatabase stamped = record;
    stamped.setBeginStamp(1, 1, test::Stamp("5.3.1996 9:05"));
    stamped.setState(1, 1, EntryState::Begun);
    // The save puts a new file under the name, then the lock goes. The waiter may still have the
    // replaced file open, could lock that one without trouble and would read the old record; it
    // has to look under the name again.
    machine.Neighbour = [&] {
        SaveDatabase(*first, stamped);
        first.reset();
    };

    TimeDatabase second;
    const DataFile handle = LoadDatabase(second, file, test::MachinePatience());
    // No fourth pause: the waiter gets the file at its next try after the release.
    EXPECT_EQ(machine.Pauses, 3);
    EXPECT_TRUE(SameRecord(second, stamped));
    platform::InstallBackend(Machine);
}

// Root saving a user's file (a cron job) gives it back to the user.
TEST_F(DataFileTest, ARootSaveKeepsOwnerGroupAndMode) {
    // Only root may give files to other users. The numbers below need no accounts behind them.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    test::WriteRecordFile(file, sample);
    ASSERT_EQ(::chown(file.c_str(), 4101, 4102), 0);
    // The mode is set after the owner because a chown can drop the set-ID bits, and 02640 contains
    // one.
    ASSERT_EQ(::chmod(file.c_str(), 02640), 0);
    DataFile handle = LoadDatabase(record, file);
    SaveDatabase(handle, record);
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_uid, 4101u);
    EXPECT_EQ(after.st_gid, 4102u);
    // The mask leaves out the file type and keeps the permission and set-ID bits.
    EXPECT_EQ(after.st_mode & 07777, 02640u);
}

// A link of another user is not followed, also behind a link of the user's own; the file it
// leads to stays as it was.
TEST_F(DataFileTest, ALinkOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link";
    test::TempDirectory elsewhere;
    const fs::path target = elsewhere / "daten.dat";
    test::WriteRecordFile(target, sample);
    const fs::path planted = elsewhere / "verweis";
    fs::create_symlink(target, planted);
    // lchown changes the link itself; chown would follow it and change the owner of the target.
    ASSERT_EQ(::lchown(planted.c_str(), 4101, 4101), 0);
    // In the first turn the link under the name belongs to user 4101 and leads straight to the
    // target. In the second that link is root's own and leads to `planted`, which belongs to 4101,
    // so a look at the first link alone would not be enough.
    for (const bool behindOwnLink : {false, true}) {
        SCOPED_TRACE(behindOwnLink ? "behind an own link" : "planted under the name");
        // Removes the link and not what it leads to; in the first turn there is nothing to remove,
        // which is no error.
        fs::remove(file);
        fs::create_symlink(behindOwnLink ? planted : target, file);
        if (!behindOwnLink) {
            ASSERT_EQ(::lchown(file.c_str(), 4101, 4101), 0);
        }
        EXPECT_EQ(ProblemOf([&] { LoadDatabase(record, file); }), DataFileProblem::Unreadable);
        EXPECT_EQ(ProblemOf([&] { LoadOrCreateDatabase(record, file); }),
                  DataFileProblem::Unreadable);
        EXPECT_TRUE(SameRecord(test::ReadRecordFile(target), sample));
    }
    try {
        // The loop has left the chain of two links in place. The message must give the path the
        // caller used, not that of the foreign link behind it.
        LoadDatabase(record, file);
    } catch (const DataFileError& error) {
        EXPECT_STREQ(error.what(),
                     (file.string() + " ist ein symbolischer Verweis eines anderen Benutzers und "
                                      "wird nicht benutzt")
                         .c_str());
    }
}

// A tail of holes stays holes, whatever its length, and its data stay in their places.
TEST_F(DataFileTest, ASparseTailIsKeptSparse) {
    // 64 MiB. The tail gets data after one and after two such stretches and ends after three, so
    // it is 192 MiB long and also closes with a hole.
    constexpr off_t Hole = 64 << 20;
    test::WriteRecordFile(file, sample);
    {
        const FileDescriptor writer(::open(file.c_str(), O_WRONLY));
        ASSERT_EQ(::pwrite(writer.Get(), "Mitte", 5, RecordSize + Hole), 5);
        ASSERT_EQ(::pwrite(writer.Get(), "Ende", 4, RecordSize + 2 * Hole), 4);
        // Extends the file without writing, which makes the last hole.
        ASSERT_EQ(::ftruncate(writer.Get(), RecordSize + 3 * Hole), 0);
    }
    DataFile handle = LoadDatabase(record, file);
    record.setName(3, "Neu");
    SaveDatabase(handle, record);

    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_size, RecordSize + 3 * Hole);
    // st_blocks counts units of 512 bytes. Less than 1 MiB may be in use for a file that claims
    // more than 192 MiB; a plain copy of the tail would fill the holes with zeros and take it all.
    EXPECT_LT(after.st_blocks * 512, 1 << 20);
    const FileDescriptor reader(::open(file.c_str(), O_RDONLY));
    std::string middle(5, '\0');
    std::string end(4, '\0');
    // The same offsets as above: data moved by a hole of the wrong length would not be found here.
    ASSERT_EQ(::pread(reader.Get(), middle.data(), 5, RecordSize + Hole), 5);
    ASSERT_EQ(::pread(reader.Get(), end.data(), 4, RecordSize + 2 * Hole), 4);
    EXPECT_EQ(middle, "Mitte");
    EXPECT_EQ(end, "Ende");
    EXPECT_TRUE(SameRecord(test::ReadRecordFile(file), record));
}

// What crashed saves left is removed by the next program that holds the file; other files stay.
TEST_F(DataFileTest, LeftoversOfCrashedSavesAreRemovedOnceTheLockIsHeld) {
    test::WriteRecordFile(file, sample);
    // Two of these go: the data file's name with a dot in front and either six characters or
    // \"neu\" behind. The others miss by one trait each: the ending \"bak\", no leading dot, seven
    // characters instead of six, or another file's name.
    for (const char* name : {".GANDELOR.DAT.a1B2c3", ".GANDELOR.DAT.neu", ".GANDELOR.DAT.bak",
                             "GANDELOR.DAT.a1B2c3", ".GANDELOR.DAT.a1B2c3d", ".ANDERS.DAT.a1B2c3"})
        test::WriteRecordFile(directory / name, sample);
    const DataFile handle = LoadDatabase(record, file);
    std::vector<fs::path> left = DirectoryEntries(directory.Path());
    // A directory is listed in no fixed order, so the names are sorted before the comparison; a
    // dot sorts before the letters.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<fs::path>{".ANDERS.DAT.a1B2c3", ".GANDELOR.DAT.a1B2c3d",
                                     ".GANDELOR.DAT.bak", "GANDELOR.DAT", "GANDELOR.DAT.a1B2c3"}));
}

TEST_F(DataFileTest, ALinkThatLeadsNowhereIsNotCreatedThrough) {
    // Even the directory the link points into does not exist. Opening such a link fails as if the
    // file were missing, yet the answer must be an error and not a new, empty record.
    fs::create_symlink(directory / "nirgends" / "GANDELOR.DAT", file);
    EXPECT_EQ(ProblemOf([&] { LoadOrCreateDatabase(record, file); }), DataFileProblem::Unwritable);
}

}  // namespace
}  // namespace gandelor
