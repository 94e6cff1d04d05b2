// Thousands of random sessions through start-up and the menu loop, each on a random sound record:
// after every command the record must still be sound and changed only where commands may change
// it, and the file must hold the record in memory, byte for byte, as soon as the menu is back.
//
// Sessions are numbered; session n always plays the same way. A failure names its session, and
// GANDELOR_LONGUSE_SESSION=n plays that one alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "RandomRecord.h"
#include "RandomSession.h"
#include "RecordFile.h"
#include "RecordInvariants.h"
#include "database/DataFile.h"
#include "platform/VirtualBackend.h"
#include "shell/Gandelor.h"
#include "shell/StartUp.h"
#include "state/ProgramState.h"

namespace gandelor::test {
namespace {

constexpr int Shards = 4;
constexpr int SessionsPerShard = 1000;

platform::DateTime RandomStart(std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, 3);
    switch (pick(random)) {
        case 0:
            return {1996, 3, 5, 2, 9, 5, 0, 0};
        case 1:
            return {1999, 12, 31, 5, 23, 58, 30, 0};  // midnight and a new year within the run
        case 2:
            return {2043, 12, 31, 4, 23, 59, 0, 0};  // into the years a signed stamp cannot hold
        default:
            return {std::uniform_int_distribution<int>(1980, 2040)(random), 6, 12, 3, 14, 30, 0, 0};
    }
}

class InstalledBackend {
  public:
    explicit InstalledBackend(platform::Backend& backend) { platform::InstallBackend(backend); }
    ~InstalledBackend() { platform::UninstallBackend(); }
    InstalledBackend(const InstalledBackend&) = delete;
    InstalledBackend& operator=(const InstalledBackend&) = delete;
};

class LongUseTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_.Path());
    }
    void TearDown() override { std::filesystem::current_path(previousDirectory_); }

    // Plays one session; a failure describes what broke.
    std::optional<std::string> PlaySession(int session);

    int endedByF10 = 0;

  private:
    // In memory where the machine has such a place: thousands of saves need no disk flushes.
    TempDirectory directory_{std::filesystem::is_directory("/dev/shm")
                                 ? std::filesystem::path("/dev/shm")
                                 : std::filesystem::temp_directory_path()};
    std::filesystem::path previousDirectory_;
};

std::optional<std::string> CommandFault(const TimeDatabase& before, const TimeDatabase& after) {
    if (auto broken = BrokenInvariant(after)) return broken;
    return ForbiddenChange(before, after);
}

std::optional<std::string> LongUseTest::PlaySession(int session) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(session));
    const TimeDatabase start = RandomRecord(random);
    if (auto broken = BrokenInvariant(start)) return "unsound start record: " + *broken;
    const std::string tail = std::bernoulli_distribution(0.2)(random) ? "Rest der Datei" : "";
    WriteRecordFile(DataFileName, start, tail);

    platform::VirtualBackend machine(RandomStart(random));
    if (std::bernoulli_distribution(0.2)(random)) machine.Mouse() = platform::MouseDriver(false);
    machine.SetPrinterFails(std::bernoulli_distribution(0.3)(random));
    ScriptRandomSession(machine, random);
    ResetProgramState();
    const InstalledBackend installed(machine);

    StartUp();
    if (!std::ranges::equal(RecordBytes(Program.Database), RecordBytes(start)))
        return std::string("the record loaded is not the file's");
    const auto fileIsRecord = [&] {
        const auto record = RecordBytes(Program.Database);
        return FileBytes(DataFileName) == std::string(record.begin(), record.end()) + tail;
    };
    int commands = 0;
    TimeDatabase before = Program.Database;
    try {
        for (bool ended = false; !ended; ++commands) {
            before = Program.Database;
            ended = MenuTurn();
            if (auto fault = CommandFault(before, Program.Database))
                return "command " + std::to_string(commands + 1) + ": " + *fault;
            if (!fileIsRecord())
                return "command " + std::to_string(commands + 1) + ": the file is not the record";
        }
        ++endedByF10;
    } catch (const platform::ScriptExhausted&) {
        // The session ran out inside a screen: what it did so far counts, and is saved as an end
        // from outside would save it.
        if (auto fault = CommandFault(before, Program.Database))
            return "command " + std::to_string(commands + 1) + ": " + *fault;
        SaveAndLeave();
        if (!fileIsRecord()) return std::string("the file written is not the record in memory");
    }
    return std::nullopt;
}

TEST_P(LongUseTest, EveryCommandKeepsTheRecordSoundAndSavesItByteForByte) {
    if (const char* only = std::getenv("GANDELOR_LONGUSE_SESSION")) {
        if (GetParam() != 0) GTEST_SKIP();
        const int session = std::atoi(only);
        const auto fault = PlaySession(session);
        EXPECT_FALSE(fault) << "session " << session << ": " << *fault;
        return;
    }
    const int first = GetParam() * SessionsPerShard;
    for (int session = first; session < first + SessionsPerShard; ++session) {
        const auto fault = PlaySession(session);
        ASSERT_FALSE(fault) << "session " << session << ": " << *fault
                            << "\n(GANDELOR_LONGUSE_SESSION=" << session << " plays it alone)";
    }
    // Most sessions reach F10 through the menu; the others end inside a screen.
    EXPECT_GT(endedByF10, SessionsPerShard / 2);
}

INSTANTIATE_TEST_SUITE_P(Shards, LongUseTest, ::testing::Range(0, Shards));

}  // namespace
}  // namespace gandelor::test
