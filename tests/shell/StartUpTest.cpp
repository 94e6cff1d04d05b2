#include "DataFileFixture.h"
#include "GandelorFixture.h"
#include "ScopedEnvironment.h"
#include "database/DataFile.h"
#include "database/SharedDataFile.h"
#include "platform/PrinterDevice.h"
#include "shell/Gandelor.h"

namespace gandelor {
namespace {

class StartUpTest : public test::GandelorTest {
  protected:
    // Runs GANDELOR and gives back the data file's problem it ran into.
    std::optional<DataFileProblem> StartProblem() {
        try {
            RunToEnd();
        } catch (const DataFileError& error) {
            return error.Problem();
        }
        return std::nullopt;
    }
    bool ScreenDrawn() const { return Machine.Transcript().find("GANDELOR") != std::string::npos; }
};

TEST_F(StartUpTest, AShortFileIsLeftAsItIsAndNoScreenIsDrawn) {
    test::WriteFileBytes(DataFilePath(), std::string(100, 'x'));
    EXPECT_EQ(StartProblem(), DataFileProblem::TooShort);
    EXPECT_EQ(test::FileBytes(DataFilePath()), std::string(100, 'x'));
    EXPECT_FALSE(ScreenDrawn());
}

// An open GANDELOR holds no lock: a second one starts beside it. A program that holds the lock
// for its change is waited for, 30 seconds at most, and its file is not touched.
TEST_F(StartUpTest, StartsBesideAnOpenGandelorAndWaitsForAHolderOfTheLock) {
    TimeDatabase record;
    const SharedDataFile open(DataFilePath(), record, test::MachinePatience());
    EXPECT_EQ(StartProblem(), std::nullopt);

    const DataFile changing = LoadDatabase(record, DataFilePath());
    const std::string before = test::FileBytes(DataFilePath());
    const long start = Machine.ElapsedMs();
    EXPECT_EQ(StartProblem(), DataFileProblem::Busy);
    EXPECT_GE(Machine.ElapsedMs() - start, 30'000);
    EXPECT_EQ(test::FileBytes(DataFilePath()), before);
}

TEST_F(StartUpTest, GandelorDataNamesTheFileThatIsCreatedAndUsed) {
    std::filesystem::create_directory("Kunde");
    const test::ScopedEnvironment named("GANDELOR_DATA", "Kunde/ZEIT.DAT");
    EXPECT_EQ(StartProblem(), std::nullopt);
    EXPECT_EQ(test::FileBytes("Kunde/ZEIT.DAT"), std::string(58'288, '\0') + '\x01');
    EXPECT_FALSE(std::filesystem::exists(DataFilePath()));
    unsetenv("GANDELOR_PRINTER");
    EXPECT_EQ(platform::PrinterDevice::FromEnvironment().Destination(), "Kunde/LPT1.PRN");
    platform::UsePrintFile({});
}

}  // namespace
}  // namespace gandelor
