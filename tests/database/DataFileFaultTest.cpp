// The data file on a real file system that fails: full, read-only, a saver killed at any moment,
// the file replaced under a running program.
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "RecordBuilder.h"
#include "RecordFile.h"
#include "VirtualMachine.h"
#include "database/DataFile.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::RecordBuilder;
using testing::SameRecord;

std::optional<DataFileProblem> ProblemOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataFileError& failure) {
        return failure.Problem();
    }
    return std::nullopt;
}

std::vector<fs::path> Entries(const fs::path& directory) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(directory))
        entries.push_back(entry.path().filename());
    return entries;
}

// A fault of the file system, present while the object lives.
class Fault {
  public:
    virtual ~Fault() = default;
};

// Files may grow no further than half a record, for root as for anyone.
class FileSizeLimit : public Fault {
  public:
    FileSizeLimit() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        struct rlimit small = previous_;
        small.rlim_cur = RecordSize / 2;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() override {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }

  private:
    struct rlimit previous_ {};
    void (*handler_)(int);
};

// The directory may not be written. Root passes over file modes, so this thread gives up that
// power meanwhile.
class ReadOnlyDirectory : public Fault {
  public:
    explicit ReadOnlyDirectory(fs::path directory) : directory_(std::move(directory)) {
        fs::permissions(directory_, fs::perms(0555));
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        ::syscall(SYS_capget, &header_, previous_);
        __user_cap_data_struct reduced[2] = {previous_[0], previous_[1]};
        reduced[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_FOWNER);
        ::syscall(SYS_capset, &header_, reduced);
    }
    ~ReadOnlyDirectory() override {
        ::syscall(SYS_capset, &header_, previous_);
        fs::permissions(directory_, fs::perms(0755));
    }

  private:
    fs::path directory_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct previous_[2]{};
};

// Every byte of the file system taken by another file.
class FullFileSystem : public Fault {
  public:
    explicit FullFileSystem(fs::path filler) : filler_(std::move(filler)) {
        std::FILE* file = std::fopen(filler_.c_str(), "wb");
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
        }
        std::fclose(file);
    }
    ~FullFileSystem() override { fs::remove(filler_); }

  private:
    fs::path filler_;
};

// A small file system of its own, mounted in the scratch directory where the machine allows it.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const fs::path& at) : at_(at / "klein") {
        fs::create_directory(at_);
        mounted_ = ::mount("gandelor-test", at_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount(at_.c_str());
    }
    bool Mounted() const { return mounted_; }
    const fs::path& Path() const { return at_; }

  private:
    fs::path at_;
    bool mounted_ = false;
};

struct SaveFault {
    const char* Name;
    std::function<std::unique_ptr<Fault>(const fs::path& directory)> Begin;
    bool NeedsOwnFileSystem = false;
};
void PrintTo(const SaveFault& fault, std::ostream* out) {
    *out << fault.Name;
}

class DataFileFaultTest : public testing::VirtualMachineTest {
  protected:
    testing::TempDirectory scratch;
    TimeDatabase record;
    const TimeDatabase sample = RecordBuilder().Projects(2).Rates({80}).Build();
};

class SaveFaultTest : public DataFileFaultTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, AFailedSaveKeepsTheFileTheLockAndTheDataForTheNextSave) {
    std::optional<SmallFileSystem> small;
    if (GetParam().NeedsOwnFileSystem && !small.emplace(scratch.Path()).Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const fs::path directory = small ? small->Path() : scratch.Path();
    const fs::path file = directory / "GANDELOR.DAT";
    testing::WriteRecordFile(file, sample, "Rest");
    const std::string before = FileBytes(file);
    DataFile handle = LoadOrCreateDatabase(record, file);
    record.setName(3, "Nachgetragen");

    std::unique_ptr<Fault> fault = GetParam().Begin(directory);
    EXPECT_EQ(ProblemOf([&] { SaveDatabase(handle, record); }), DataFileProblem::Unwritable);
    fault.reset();

    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(Entries(directory), std::vector<fs::path>{"GANDELOR.DAT"});
    TimeDatabase other;
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(other, file); }), DataFileProblem::Locked);
    EXPECT_NO_THROW(SaveDatabase(handle, record));
    EXPECT_TRUE(SameRecord(testing::ReadRecordFile(file), record));
    EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(SaveFault{"FileSizeLimit",
                                [](const fs::path&) { return std::make_unique<FileSizeLimit>(); }},
                      SaveFault{"DirectoryReadOnly",
                                [](const fs::path& directory) {
                                    return std::make_unique<ReadOnlyDirectory>(directory);
                                }},
                      SaveFault{"FileSystemFull",
                                [](const fs::path& directory) {
                                    return std::make_unique<FullFileSystem>(directory / "Fuellung");
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A record that differs from `sample` in every region of the file.
TimeDatabase Changed(const TimeDatabase& record) {
    TimeDatabase changed = record;
    for (auto& byte : RecordBytes(changed)) byte = static_cast<std::uint8_t>(byte ^ 0x5A);
    return changed;
}

TEST_F(DataFileFaultTest, ASaverKilledAtAnyMomentLeavesTheOldOrTheNewRecordWhole) {
    const fs::path file = scratch / "GANDELOR.DAT";
    testing::WriteRecordFile(file, sample, "Rest");
    const TimeDatabase changed = Changed(sample);
    const std::string old = FileBytes(file);
    std::string changedFile = old;
    std::memcpy(changedFile.data(), RecordBytes(changed).data(), RecordSize);

    std::mt19937 random(20260105);
    std::uniform_int_distribution<int> microseconds(0, 4000);
    constexpr int Kills = 150;
    int oldOnes = 0;
    for (int kill = 1; kill <= Kills; ++kill) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            try {
                TimeDatabase loaded;
                DataFile handle = LoadDatabase(loaded, file);
                for (bool flip = true;; flip = !flip) SaveDatabase(handle, flip ? changed : sample);
            } catch (...) {
                ::_exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself at kill " << kill;

        const std::string bytes = FileBytes(file);
        ASSERT_TRUE(bytes == old || bytes == changedFile)
            << "a mixture of both records after kill " << kill;
        oldOnes += bytes == old;
        TimeDatabase loaded;
        ASSERT_NO_THROW(LoadDatabase(loaded, file)) << "the lock outlived the saver";
    }
    // Kills fell on both sides of a save's last step.
    EXPECT_GT(oldOnes, 0);
    EXPECT_LT(oldOnes, Kills);
}

struct Replacement {
    const char* Name;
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
    testing::WriteRecordFile(file, sample);
    DataFile handle = LoadOrCreateDatabase(record, file);
    record.setName(3, "Nachgetragen");
    const TimeDatabase other = RecordBuilder().Projects(5).Build();
    const auto otherBytes = RecordBytes(other);
    GetParam().Replace(file, std::string(otherBytes.begin(), otherBytes.end()) + "Rest");

    ASSERT_NO_THROW(SaveDatabase(handle, record));
    EXPECT_TRUE(SameRecord(testing::ReadRecordFile(file), record));
    EXPECT_EQ(FileBytes(file).substr(RecordSize), GetParam().TailAfterSave);
    TimeDatabase loaded;
    EXPECT_EQ(ProblemOf([&] { LoadDatabase(loaded, file); }), DataFileProblem::Locked);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReplacedFileTest,
    ::testing::Values(Replacement{"RenamedOver",
                                  [](const fs::path& file, const std::string& replacement) {
                                      testing::WriteFileBytes(file.string() + ".neu", replacement);
                                      fs::rename(file.string() + ".neu", file);
                                  },
                                  "Rest"},
                      Replacement{"OverwrittenInPlace",
                                  [](const fs::path& file, const std::string& replacement) {
                                      testing::WriteFileBytes(file, replacement);
                                  },
                                  "Rest"},
                      Replacement{
                          "Removed",
                          [](const fs::path& file, const std::string&) { fs::remove(file); }, ""},
                      Replacement{"MovedAway",
                                  [](const fs::path& file, const std::string&) {
                                      fs::rename(file, file.string() + ".alt");
                                  },
                                  ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A machine on which another program acts at the first pause of this one.
class MachineWithNeighbour : public platform::VirtualBackend {
  public:
    void Delay(int milliseconds) override {
        VirtualBackend::Delay(milliseconds);
        if (Neighbour) std::exchange(Neighbour, nullptr)();
    }
    std::function<void()> Neighbour;
};

// GANDELKO finds the replacement unlocked and works on it; the save waits for it to finish
// instead of being replaced by it right after.
TEST_F(DataFileFaultTest, TheSaveWaitsForAProgramThatHoldsTheReplacement) {
    MachineWithNeighbour machine;
    platform::InstallBackend(machine);
    const fs::path file = scratch / "GANDELOR.DAT";
    testing::WriteRecordFile(file, sample);
    DataFile gandelor = LoadOrCreateDatabase(record, file);
    record.setName(3, "Nachgetragen");
    testing::WriteRecordFile(file.string() + ".neu", sample);
    fs::rename(file.string() + ".neu", file);

    TimeDatabase stamped;
    std::optional<DataFile> gandelko(LoadDatabase(stamped, file));
    stamped.setState(1, 1, EntryState::Begun);
    const auto gandelkoSaves = [&] {
        SaveDatabase(*gandelko, stamped);
        gandelko.reset();
    };
    machine.Neighbour = gandelkoSaves;
    SaveDatabase(gandelor, record);
    if (gandelko) gandelkoSaves();  // it held the file all along: its save comes now

    EXPECT_TRUE(SameRecord(testing::ReadRecordFile(file), record));
    platform::InstallBackend(Machine);
}

}  // namespace
}  // namespace gandelor
