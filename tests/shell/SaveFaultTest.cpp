// F10 on a file system that refuses the save: the run's data stay in memory, and F10 saves them
// once the fault is mended.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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
// mends it while the program tells of it with its beep.
class MendingMachine : public platform::VirtualBackend {
  public:
    std::uint8_t ReadKey() override {
        if (beginFault) fault = std::exchange(beginFault, nullptr)();
        return VirtualBackend::ReadKey();
    }
    void Sound(int hertz) override {
        VirtualBackend::Sound(hertz);
        fault.reset();
    }
    std::function<std::unique_ptr<test::Fault>()> beginFault;
    std::unique_ptr<test::Fault> fault;
};

class SaveFaultTest : public test::GandelorTest,
                      public ::testing::WithParamInterface<test::SaveFault> {};

TEST_P(SaveFaultTest, TheRunsDataWaitInMemoryUntilF10CanSaveThem) {
    const fs::path home = fs::current_path();
    std::optional<test::SmallFileSystem> small;
    if (GetParam().NeedsOwnFileSystem && !small.emplace(home).Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const fs::path directory = small ? small->Path() : home;
    fs::current_path(directory);
    test::WriteRecordFile("GANDELOR.DAT", test::RecordBuilder().Projects(1).Build());
    const std::string before = test::FileBytes("GANDELOR.DAT");

    MendingMachine machine;
    platform::InstallBackend(machine);
    machine.TypeKey(Keys::F3);
    machine.TypeKeys("Neu\r0\r");
    machine.TypeKey(Keys::F10);
    machine.TypeKey(Keys::F10);
    machine.beginFault = [&] { return GetParam().Begin(directory); };
    std::optional<ExitCode> exit;
    EXPECT_NO_THROW(exit = RunGandelor());

    EXPECT_EQ(exit, ExitCode::Done);
    EXPECT_EQ(machine.Tones().size(), 2u) << "the first F10 told of the failure";
    EXPECT_EQ(test::ReadRecordFile("GANDELOR.DAT").name(2), "Neu");
    EXPECT_EQ(test::FileBytes("GANDELOR.DAT").size(), before.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
    platform::InstallBackend(Machine);
    fs::current_path(home);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(test::SaveFaults()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace gandelor
