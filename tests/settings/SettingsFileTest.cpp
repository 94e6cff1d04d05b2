/*
 * Checks which settings file belongs to a data file and what LoadSettings makes of it: start
 * values when there is none, its values when it can be read, a SettingsError with a German message
 * when it is refused. Each test works in its own temporary directory and makes the settings file
 * only where it needs one. The data file itself is not created; its path is enough.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "DataFileFixture.h"
#include "FileSystemFaults.h"
#include "RecordFile.h"
#include "archive/ArchivePlaces.h"
#include "settings/SettingsError.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

class SettingsFileTest : public ::testing::Test {
  protected:
    // The message LoadSettings refuses with; empty when it takes the file.
    static std::string Refusal(const fs::path& dataFile) {
        try {
            // The loaded values are dropped; here only the exception counts.
            LoadSettings(dataFile);
        } catch (const SettingsError& refused) {
            return refused.what();
        }
        return {};
    }

    // Has to stay above the two paths: members are initialised in the order of declaration, and
    // both are built from it.
    TempDirectory Directory;
    const fs::path DataFile = Directory / "GANDELOR.DAT";
    const fs::path Beside = Directory / "GANDELOR.toml";
};

TEST_F(SettingsFileTest, WithoutAFileEveryValueIsItsStartValue) {
    const LoadedSettings loaded = LoadSettings(DataFile);
    EXPECT_FALSE(loaded.FromFile);
    EXPECT_EQ(loaded.File, Beside);
    EXPECT_TRUE(loaded.Values == Settings{});
    EXPECT_EQ(test::DirectoryEntries(Directory.Path()), std::vector<fs::path>{}) << "none made";
}

TEST_F(SettingsFileTest, TheFileBesideTheDataFileOrBesideTheArchiveFolderIsRead) {
    test::WriteFileBytes(Beside, "[abrechnung]\nwaehrung = \"EUR\"\n");
    const fs::path archive = ArchiveFolderOf(DataFile) / "GANDELOR-1996-03-05-0905.DAT";
    fs::create_directory(archive.parent_path());
    // Another folder's file is not the archive's.
    fs::create_directories(Directory / "Kunde" / "GANDELOR-Archiv");
    test::WriteFileBytes(Directory / "Kunde" / "GANDELOR-Archiv" / "GANDELOR.toml",
                         "[abrechnung]\nrunden = 6\n");
    // A name that leads to the data file through a link reads the file's own settings.
    fs::create_directory(Directory / "Verweis");
    // The link's target does not exist, yet the link is still followed to the folder it points
    // into.
    fs::create_symlink(DataFile, Directory / "Verweis" / "GANDELOR.DAT");
    struct Case {
        fs::path DataFile;
        fs::path Settings;
    };
    const Case cases[] = {
        {DataFile, Beside},
        {archive, Beside},
        {Directory / "Kunde" / "GANDELOR.DAT", Directory / "Kunde" / "GANDELOR.toml"},
        {Directory / "Verweis" / "GANDELOR.DAT", Beside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DataFile);
        const LoadedSettings loaded = LoadSettings(c.DataFile);
        EXPECT_EQ(loaded.File, c.Settings);
        // Beside is the only settings file these paths should find. Kunde's path must come back
        // with FromFile false and the DM start value, although a file lies in the archive folder
        // below it.
        EXPECT_EQ(loaded.FromFile, c.Settings == Beside);
        EXPECT_EQ(loaded.Values.Money, c.Settings == Beside ? Currency::EUR : Currency::DM);
    }
    // Names relative to the working directory, as GANDELOR_DATA gives them.
    EXPECT_EQ(SettingsFileOf("GANDELOR.DAT"), "GANDELOR.toml");
    EXPECT_EQ(SettingsFileOf("GANDELOR-Archiv/GANDELOR-1996-03-05-0905.DAT"), "GANDELOR.toml");
    EXPECT_EQ(SettingsFileOf("daten/KUNDE.DAT"), "daten/GANDELOR.toml");
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsTold) {
    const std::string named = Beside.string();
    fs::create_directory(Beside);
    EXPECT_EQ(Refusal(DataFile), named + " kann nicht gelesen werden: Ist ein Verzeichnis.");
    fs::remove(Beside);

    // Opening a FIFO for reading normally waits for a writer, and here none ever comes, so the
    // file type has to be noticed without a blocking open.
    ASSERT_EQ(::mkfifo(Beside.c_str(), 0600), 0);
    EXPECT_EQ(Refusal(DataFile), named + " kann nicht gelesen werden: keine gew\x94hnliche Datei.")
        << "never waits";
    fs::remove(Beside);

    test::WriteFileBytes(Beside, "[abrechnung]\n");
    fs::permissions(Beside, fs::perms::none);
    {
        // Root is not held back by permission bits, hence this guard; the block ends it before the
        // mode is changed again.
        const test::ModesBindRoot unprivileged;
        EXPECT_EQ(Refusal(DataFile), named + " kann nicht gelesen werden: Keine Berechtigung.");
    }
    fs::permissions(Beside, fs::perms::owner_read);
    EXPECT_EQ(Refusal(DataFile), "");

    test::WriteFileBytes(Beside, "[abrechnung]\nrunden = 7\n");
    EXPECT_EQ(Refusal(DataFile),
              named + ", Zeile 2, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60.");
}

}  // namespace
}  // namespace gandelor
