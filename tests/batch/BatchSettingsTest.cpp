/*
 * Checks RefusalOfSettings, which is given only the data file's path and reads the GANDELOR.toml
 * beside it: a bad file gives an exit code, a good or absent one nullopt.
 */
#include "batch/BatchSettings.h"

#include "GandelkoFixture.h"

namespace gandelor {
namespace {

class BatchSettingsTest : public test::GandelkoTest {
  protected:
    const std::filesystem::path settings = directory / "GANDELOR.toml";
};

TEST_F(BatchSettingsTest, ABadSettingsFileIsShownAsEveryMessageAndEndsWith2) {
    test::WriteFileBytes(settings, "[abrechnung]\nw\xC3\xA4hrung = \"EUR\"\n");
    EXPECT_EQ(RefusalOfSettings(file), ExitCode::FileProblem);
    // A bare TOML key may hold only ASCII letters, so the ä at column 2 is the fault, shown as one
    // "?".
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "", settings.string() + ", Zeile 2, w?hrung: kein gültiges TOML (Spalte 2)."}));
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 2000);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(BatchSettingsTest, GoodSettingsOrNoneLetTheRunGoOnSilently) {
    EXPECT_EQ(RefusalOfSettings(file), std::nullopt);
    test::WriteFileBytes(settings, "[abrechnung]\nwaehrung = \"EUR\"\n");
    EXPECT_EQ(RefusalOfSettings(file), std::nullopt);
    EXPECT_EQ(Machine.Transcript(), "");
    EXPECT_EQ(Machine.ElapsedMs(), 0);
}

}  // namespace
}  // namespace gandelor
