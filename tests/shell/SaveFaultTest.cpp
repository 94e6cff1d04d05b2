// F10 on a file system that refuses the save: the run's data stay in memory, and F10 saves them
// once the fault is mended.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "FileSystemFaults.h"
#include "GandelorTest.h"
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
    std::function<std::unique_ptr<testing::Fault>()> beginFault;
    std::unique_ptr<testing::Fault> fault;
};

class SaveFaultTest : public testing::GandelorTest,
                      public ::testing::WithParamInterface<testing::SaveFault> {};

TEST_P(SaveFaultTest, TheRunsDataWaitInMemoryUntilF10CanSaveThem) {
    const fs::path home = fs::current_path();
    std::optional<testing::SmallFileSystem> small;
    if (GetParam().NeedsOwnFileSystem && !small.emplace(home).Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const fs::path directory = small ? small->Path() : home;
    fs::current_path(directory);
    testing::WriteRecordFile("GANDELOR.DAT", testing::RecordBuilder().Projects(1).Build());
    const std::string before = testing::FileBytes("GANDELOR.DAT");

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
    EXPECT_EQ(testing::ReadRecordFile("GANDELOR.DAT").name(2), "Neu");
    EXPECT_EQ(testing::FileBytes("GANDELOR.DAT").size(), before.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
    platform::InstallBackend(Machine);
    fs::current_path(home);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(testing::SaveFaults()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace gandelor
