// The data file on a real file system that fails: full, read-only, a saver killed at any moment
// (leaving at most one leftover), the file replaced under a running program.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "DataFileFixture.h"
#include "FileSystemFaults.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "VirtualMachine.h"
#include "database/DataFile.h"
#include "database/SharedDataFile.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using test::DirectoryEntries;
using test::FileBytes;
using test::ProblemOf;
using test::RecordBuilder;
using test::SameRecord;
using test::SaveFault;

// `sample` is what the tests put on disk first; `record` is the program's copy in memory, loaded
// from it and then changed, so that a save has something new to write.
class DataFileFaultTest : public test::VirtualMachineTest {
  protected:
    test::TempDirectory scratch;
    TimeDatabase record;
    const TimeDatabase sample = RecordBuilder().Projects(2).Rates({80}).Build();
};

class SaveFaultTest : public DataFileFaultTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, AFailedSaveKeepsTheFileTheLockAndTheDataForTheNextSave) {
    std::optional<test::SmallFileSystem> small;
    // Mounted only for faults that need it: the && skips the mount for all others, which work in
    // the scratch directory.
    if (GetParam().NeedsOwnFileSystem && !small.emplace(scratch.Path()).Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const fs::path directory = small ? small->Path() : scratch.Path();
    const fs::path file = directory / "GANDELOR.DAT";
    // The four bytes behind the record belong to no field, and a save has to carry them over.
    test::WriteRecordFile(file, sample, "Rest");
    const std::string before = FileBytes(file);
    DataFile handle = LoadOrCreateDatabase(record, file);
    record.setName(3, "Nachgetragen");

    // The fault lasts as long as this object. It is ended before the checks, so that reading the
    // file and the second save meet a healthy file system.
    std::unique_ptr<test::Fault> fault = GetParam().Begin(directory);
    EXPECT_EQ(ProblemOf([&] { SaveDatabase(handle, record); }), DataFileProblem::Unwritable);
    fault.reset();

    EXPECT_EQ(FileBytes(file), before);
    // The failed save must also have cleared away whatever it wrote beside the data file.
    EXPECT_EQ(DirectoryEntries(directory), std::vector<fs::path>{"GANDELOR.DAT"});
    // A second load has to find the file busy, which shows that the failed save did not give up
    // the lock. Its wait runs on the simulated clock.
    TimeDatabase other;
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(other, file, test::MachinePatience()); }),
              DataFileProblem::Busy);
    // The same handle and the same record, without loading again: the change survived the failure
    // and can still be saved.
    EXPECT_NO_THROW(SaveDatabase(handle, record));
    EXPECT_TRUE(SameRecord(test::ReadRecordFile(file), record));
    EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest");
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(test::SaveFaults()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A folder shared for dropping files in (write and search, no read) cannot be opened to be
// flushed; the save must land all the same and tell no failure, as its rename went through.
TEST_F(DataFileFaultTest, AFolderThatMayBeWrittenButNotReadStillTakesWholeSaves) {
    const fs::path folder = scratch / "Ablage";
    fs::create_directory(folder);
    const fs::path file = folder / "GANDELOR.DAT";
    test::WriteRecordFile(file, sample, "Rest");
    DataFile handle = LoadDatabase(record, file);
    record.setName(3, "Nachgetragen");
    // Write and search for the owner, no read. The file was loaded before this, so only the save
    // meets the restriction.
    fs::permissions(folder, fs::perms(0300));
    {
        // Root passes over permission bits; while this object lives they bind root as well, so the
        // test means the same under either account.
        const test::ModesBindRoot unprivileged;
        EXPECT_NO_THROW(SaveDatabase(handle, record));
    }
    fs::permissions(folder, fs::perms(0700));
    EXPECT_TRUE(SameRecord(test::ReadRecordFile(file), record));
    EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest");
}

// A record that differs from `sample` in every region of the file.
TimeDatabase Changed(const TimeDatabase& record) {
    TimeDatabase changed = record;
    // XOR with a mask other than zero changes each byte, 0x00 to 0x5A for instance, so a file
    // mixed from both records can match neither.
    for (auto& byte : RecordBytes(changed)) byte = static_cast<std::uint8_t>(byte ^ 0x5A);
    return changed;
}

// A child process saves without pause until it is killed after a random delay. After each kill the
// file must be one of two known images, byte for byte, and both an open screen and a fresh load
// must cope with it.
TEST_F(DataFileFaultTest, ASaverKilledAtAnyMomentLeavesTheOldOrTheNewRecordWhole) {
    const fs::path file = scratch / "GANDELOR.DAT";
    test::WriteRecordFile(file, sample, "Rest");
    const TimeDatabase changed = Changed(sample);
    const std::string old = FileBytes(file);
    // The new image keeps the old tail, so the comparison below covers the bytes behind the record
    // too.
    std::string changedFile = old;
    std::memcpy(changedFile.data(), RecordBytes(changed).data(), RecordSize);

    TimeDatabase shown;
    SharedDataFile gandelor(file, shown, test::MachinePatience());  // a screen open beside
    // A fixed seed repeats the delays from run to run; where in a save a kill falls still depends
    // on the scheduler.
    std::mt19937 random(20260105);
    std::uniform_int_distribution<int> microseconds(0, 4000);
    constexpr int Kills = 150;
    int oldOnes = 0;
    for (int kill = 1; kill <= Kills; ++kill) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            // No exception may leave the child, which would go on running the tests as a second
            // copy of the parent. _exit also skips the exit handlers and stream buffers inherited
            // from it.
            try {
                TimeDatabase loaded;
                DataFile handle = LoadDatabase(loaded, file);
                // Ends only by the signal or by an exception. The records alternate, so successive
                // saves really change the file.
                for (bool flip = true;; flip = !flip) SaveDatabase(handle, flip ? changed : sample);
            } catch (...) {
                ::_exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        // An exit status instead of a signal means that loading or saving threw in the child, and
        // the kill would then have tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself at kill " << kill;
        // The data file and at most one unfinished copy. Leftovers must not pile up over the
        // kills, so each saver has to remove its predecessor's.
        ASSERT_LE(DirectoryEntries(scratch.Path()).size(), 2u)
            << "more than one leftover after kill " << kill;

        const std::string bytes = FileBytes(file);
        ASSERT_TRUE(bytes == old || bytes == changedFile)
            << "a mixture of both records after kill " << kill;
        oldOnes += bytes == old;
        // The open screen must follow the replaced file without reporting a failure and show the
        // same record as the bytes just read.
        gandelor.Refresh(shown);
        ASSERT_FALSE(gandelor.TakeFailure());
        ASSERT_TRUE(SameRecord(shown, bytes == old ? sample : changed)) << kill;
        TimeDatabase loaded;
        // The kernel drops a flock when the last descriptor of its open file is closed, which the
        // death of the process brings about.
        ASSERT_NO_THROW(LoadDatabase(loaded, file)) << "the lock outlived the saver";
    }
    // Kills fell on both sides of a save's last step.
    EXPECT_GT(oldOnes, 0);
    // If all kills had left the same record, the delays would have missed the moment of
    // replacement and the loop would prove little.
    EXPECT_LT(oldOnes, Kills);
}

struct Replacement {
    const char* Name;
    // `replacement` holds the bytes of a whole file, record and tail; the ways that only take the
    // file away ignore it.
    std::function<void(const fs::path& file, const std::string& replacement)> Replace;
    const char* TailAfterSave;  // the replacement's, where it is still under the name
};
void PrintTo(const Replacement& replacement, std::ostream* out) {
    *out << replacement.Name;
}

class ReplacedFileTest : public DataFileFaultTest,
                         public ::testing::WithParamInterface<Replacement> {};

// Whatever has become of the file, the save puts the run's record under its name, with the
// bytes behind the record of the file it replaces.
TEST_P(ReplacedFileTest, TheSaveStillPutsTheRunsRecordInPlace) {
    const fs::path file = scratch / "GANDELOR.DAT";
    // Written without a tail, so a \"Rest\" found after the save can only come from the
    // replacement.
    test::WriteRecordFile(file, sample);
    DataFile handle = LoadOrCreateDatabase(record, file);
    record.setName(3, "Nachgetragen");
    const TimeDatabase other = RecordBuilder().Projects(5).Build();
    const auto otherBytes = RecordBytes(other);
    GetParam().Replace(file, std::string(otherBytes.begin(), otherBytes.end()) + "Rest");

    ASSERT_NO_THROW(SaveDatabase(handle, record));
    EXPECT_TRUE(SameRecord(test::ReadRecordFile(file), record));
    EXPECT_EQ(FileBytes(file).substr(RecordSize), GetParam().TailAfterSave);
    TimeDatabase loaded;
    // The handle must hold the file that now bears the name, not merely the one it opened at
    // first.
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(loaded, file, test::MachinePatience()); }),
              DataFileProblem::Busy);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReplacedFileTest,
    ::testing::Values(Replacement{"RenamedOver",
                                  [](const fs::path& file, const std::string& replacement) {
                                      // Written beside the file and renamed over it, the
                                      // replacement is a different file: the handle's lock stays
                                      // with the old one, which no longer has a name.
                                      test::WriteFileBytes(file.string() + ".neu", replacement);
                                      fs::rename(file.string() + ".neu", file);
                                  },
                                  "Rest"},
                      Replacement{"OverwrittenInPlace",
                                  [](const fs::path& file, const std::string& replacement) {
                                      test::WriteFileBytes(file, replacement);
                                  },
                                  "Rest"},
                      Replacement{
                          "Removed",
                          [](const fs::path& file, const std::string&) { fs::remove(file); }, ""},
                      Replacement{"MovedAway",
                                  [](const fs::path& file, const std::string&) {
                                      // The locked file lives on under another name, and the save
                                      // finds nothing under its own.
                                      fs::rename(file, file.string() + ".alt");
                                  },
                                  ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// GANDELKO finds the replacement unlocked and works on it; the save waits for it to finish
// instead of being replaced by it right after.
TEST_F(DataFileFaultTest, TheSaveWaitsForAProgramThatHoldsTheReplacement) {
    test::MachineWithNeighbour machine;
    // The local machine replaces the fixture's for the waiting; the last line puts that one back
    // before this one is destroyed.
    platform::InstallBackend(machine);
    const fs::path file = scratch / "GANDELOR.DAT";
    test::WriteRecordFile(file, sample);
    DataFile gandelor = LoadOrCreateDatabase(record, file, test::MachinePatience());
    record.setName(3, "Nachgetragen");
    test::WriteRecordFile(file.string() + ".neu", sample);
    // From here the lock of `gandelor` belongs to a file without a name, so the load below gets
    // the replacement at once.
    fs::rename(file.string() + ".neu", file);

    TimeDatabase stamped;
    std::optional<DataFile> gandelko(LoadDatabase(stamped, file));
    stamped.setState(1, 1, EntryState::Begun);
    // Saves and then lets go of the lock. The empty optional afterwards records that the neighbour
    // has had its turn.
    const auto gandelkoSaves = [&] {
        SaveDatabase(*gandelko, stamped);
        gandelko.reset();
    };
    // Runs while the save below pauses for the lock, as a second program would.
    machine.Neighbour = gandelkoSaves;
    SaveDatabase(gandelor, record);
    // Had the save not waited, the neighbour's record would be written only now, over the newer
    // one, and the comparison below would fail.
    if (gandelko) gandelkoSaves();  // it held the file all along: its save comes now

    EXPECT_TRUE(SameRecord(test::ReadRecordFile(file), record));
    platform::InstallBackend(Machine);
}

}  // namespace
}  // namespace gandelor
