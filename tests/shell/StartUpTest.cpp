#include "GandelorFixture.h"
#include "ScopedEnvironment.h"
#include "database/DataFile.h"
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

TEST_F(StartUpTest, AFileInUseByAnotherRunIsNotTouched) {
    TimeDatabase record;
    const DataFile running = LoadOrCreateDatabase(record, DataFilePath());
    const std::string before = test::FileBytes(DataFilePath());
    EXPECT_EQ(StartProblem(), DataFileProblem::Locked);
    EXPECT_EQ(test::FileBytes(DataFilePath()), before);
    EXPECT_FALSE(ScreenDrawn());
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
