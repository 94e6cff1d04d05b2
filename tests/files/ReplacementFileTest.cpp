// What crashed saves leave beside a file, told by their names, and failures that name the file.

#include "files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <system_error>

#include "RecordFile.h"
#include "files/DurableFolder.h"

namespace gandelor {
namespace {

// A leftover is a dot, the target's name, and either ".neu" or a dot with six letters or digits.
// Only one leading dot is taken off, so a target that itself begins with a dot keeps its own. Five
// characters, a hyphen among them, or an empty target make the name no leftover.
TEST(ReplacementFile, ALeftoverIsKnownByTheNameOfItsTarget) {
    struct Case {
        const char* Name;
        std::optional<std::string> Target;
    };
    for (const Case& leftover : {
             Case{".GANDELOR.DAT.neu", "GANDELOR.DAT"},
             Case{".GANDELOR.DAT.a1B2c3", "GANDELOR.DAT"},
             Case{"..GANDELOR.DAT.Archivlauf.neu", ".GANDELOR.DAT.Archivlauf"},
             Case{".GANDELOR-1996-03-05-0905.DAT.Zz9yX0", "GANDELOR-1996-03-05-0905.DAT"},
             Case{"GANDELOR.DAT.neu", std::nullopt},
             Case{".GANDELOR.DAT", std::nullopt},
             Case{".GANDELOR.DAT.a1B2c", std::nullopt},
             Case{".GANDELOR.DAT.a1-2c3", std::nullopt},
             Case{"..neu", std::nullopt},
             Case{".neu", std::nullopt},
         }) {
        EXPECT_EQ(LeftoverTarget(leftover.Name), leftover.Target) << leftover.Name;
    }
    // Ties the reading of names to PassingName, which makes them; only the file name is passed on,
    // without its folder.
    EXPECT_EQ(LeftoverTarget(PassingName("Kunde/ZEIT.DAT").filename().string()), "ZEIT.DAT");
}

TEST(ReplacementFile, AFailureNamesThePathItFailedOn) {
    const test::TempDirectory directory;
    // A step that does not throw yields a text without the path, so the expectation fails instead
    // of the test passing unnoticed.
    const auto message = [](auto&& step) {
        try {
            step();
        } catch (const std::system_error& failure) {
            return std::string(failure.what());
        }
        return std::string("no failure");
    };
    const std::string missing = (directory / "fehlt").string();
    EXPECT_NE(
        message([&] { ReplacementFile file(directory / "fehlt/GANDELOR.DAT"); }).find(missing),
        std::string::npos);
    // A regular file stands where a folder is needed, so nothing can be created beneath it.
    test::WriteFileBytes(directory / "Datei", "x");
    const std::string inFile = (directory / "Datei/GANDELOR-Archiv").string();
    EXPECT_NE(message([&] {
                  CreateFolderDurably(directory / "Datei/GANDELOR-Archiv", {0, 0, 0700});
              }).find(inFile),
              std::string::npos);
}

}  // namespace
}  // namespace gandelor
