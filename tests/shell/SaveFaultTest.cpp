// Saves on a file system that refuses them: the run's data stay in memory, and the save after the
// next command, or F10, puts them in the file once the fault is mended.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FileSystemFaults.h"
#include "GandelorFixture.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "platform/VirtualBackend.h"
#include "shell/Gandelor.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;

// A machine on which the fault begins once the program runs (at its first key) and the user
// mends it after the program has told of it with its beep the given number of times. At each
// beep it keeps what the data file holds.
class MendingMachine : public platform::VirtualBackend {
  public:
    std::uint8_t ReadKey() override {
        if (beginFault) fault = std::exchange(beginFault, nullptr)();
        return VirtualBackend::ReadKey();
    }
    void Sound(int hertz) override {
        VirtualBackend::Sound(hertz);
        // Each beep sounds two tones.
        if (Tones().size() % 2 == 0) return;
        fileAtBeeps.push_back(test::FileBytes("GANDELOR.DAT"));
        if (static_cast<int>(fileAtBeeps.size()) == beepsBeforeMending) fault.reset();
    }
    std::function<std::unique_ptr<test::Fault>()> beginFault;
    std::unique_ptr<test::Fault> fault;
    int beepsBeforeMending = 1;
    std::vector<std::string> fileAtBeeps;
};

// A session of commands while the disk refuses the saves for a while.
struct Session {
    const char* Name;
    std::function<void(MendingMachine&)> Script;
    int RefusedSaves;
    std::optional<ExitCode> Exit;  // nothing: the session ends without F10
};
void PrintTo(const Session& session, std::ostream* out) {
    *out << session.Name;
}

// F3 names a second project.
void NameAProject(MendingMachine& machine) {
    machine.TypeKey(Keys::F3);
    machine.TypeKeys("Neu\r0\r");
}
// F3 left at once: a command that changes nothing.
void LookAtTheNames(MendingMachine& machine) {
    machine.TypeKey(Keys::F3);
    machine.TypeKeys("0\r");
}

const Session Sessions[] = {
    {"TriedAgainAfterEachCommand",
     [](MendingMachine& m) {
         NameAProject(m);
         LookAtTheNames(m);
         LookAtTheNames(m);
     },
     2, std::nullopt},
    {"TriedAgainAtEachF10",
     [](MendingMachine& m) {
         NameAProject(m);
         m.TypeKey(Keys::F10);
         m.TypeKey(Keys::F10);
     },
     2, ExitCode::Done},
};

class SaveFaultTest : public test::GandelorTest,
                      public ::testing::WithParamInterface<std::tuple<test::SaveFault, Session>> {};

TEST_P(SaveFaultTest, TheRunsDataWaitInMemoryUntilASaveGoesThrough) {
    const auto& [saveFault, session] = GetParam();
    const fs::path home = fs::current_path();
    std::optional<test::SmallFileSystem> small;
    if (saveFault.NeedsOwnFileSystem && !small.emplace(home).Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const fs::path directory = small ? small->Path() : home;
    fs::current_path(directory);
    test::WriteRecordFile("GANDELOR.DAT", test::RecordBuilder().Projects(1).Build());
    const std::string before = test::FileBytes("GANDELOR.DAT");

    MendingMachine machine;
    platform::InstallBackend(machine);
    session.Script(machine);
    machine.beepsBeforeMending = session.RefusedSaves;
    machine.beginFault = [&] { return saveFault.Begin(directory); };
    std::optional<ExitCode> exit;
    try {
        exit = RunGandelor();
    } catch (const platform::ScriptExhausted&) {
    }

    EXPECT_EQ(exit, session.Exit);
    EXPECT_TRUE(machine.ScriptUsedUp());
    EXPECT_EQ(machine.fileAtBeeps, std::vector<std::string>(session.RefusedSaves, before))
        << "each refused save told of, the file as it was";
    EXPECT_EQ(test::ReadRecordFile("GANDELOR.DAT").name(2), "Neu");
    EXPECT_EQ(test::FileBytes("GANDELOR.DAT").size(), before.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
    platform::InstallBackend(Machine);
    fs::current_path(home);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
                         ::testing::Combine(::testing::ValuesIn(test::SaveFaults()),
                                            ::testing::ValuesIn(Sessions)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    std::get<1>(info.param).Name;
                         });

}  // namespace
}  // namespace gandelor
