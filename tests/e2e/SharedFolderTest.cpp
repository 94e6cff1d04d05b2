// The built programs where other users share the folder, where the file size is limited and where
// many stamps come at once: owners, groups and links of other users, SIGXFSZ, waiting in turn.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScriptRun.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Alice = 4101;  // the file's owner; group 4101 is the team
constexpr uid_t Bob = 4102;

struct Outcome {
    int Exit = -1;  // -1 when ended by a signal
    std::string Shown;
};

class SharedFolderTest : public ::testing::Test {
  protected:
    SharedFolderTest() { WriteRecordFile(file, sample, "Rest"); }

    // GANDELKO run by a shell in the folder, behind `before` (e.g. "ulimit -f 50;", a setpriv).
    Outcome Gandelko(const std::string& before, const std::string& parameters) const {
        const fs::path shown =
            directory.Path().parent_path() / (directory.Path().filename().string() + ".shown");
        const std::string command = "cd '" + directory.Path().string() + "' && " + before + " '" +
                                    ProgramPath("gandelko").string() + "' " + parameters +
                                    " </dev/null >'" + shown.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileBytes(shown)};
        fs::remove(shown);
        return outcome;
    }

    static struct stat StatusOf(const fs::path& path) {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        return status;
    }

    TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
    const TimeDatabase sample = RecordBuilder().Projects(16).Rates({80}).Build();
};

struct Sharing {
    const char* Name;
    mode_t Folder;
    mode_t FileMode;
    std::string Saver;  // setpriv options; empty: root
    uid_t OwnerAfter;
    const char* Refusal;  // the message's end; none: the stamp lands
};
void PrintTo(const Sharing& sharing, std::ostream* out) {
    *out << sharing.Name;
}

class OwnersTest : public SharedFolderTest, public ::testing::WithParamInterface<Sharing> {};

// Alice's file of the team: a save keeps its group and mode, its owner where the saver may, and
// is refused (nothing written) where the group or the owner's rights would be lost.
TEST_P(OwnersTest, ASaveKeepsWhatOwnerAndGroupHadOrWritesNothing) {
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv";
    const Sharing& sharing = GetParam();
    ASSERT_EQ(::chown(file.c_str(), Alice, Alice), 0);
    ASSERT_EQ(::chmod(file.c_str(), sharing.FileMode), 0);
    ASSERT_EQ(::chown(directory.Path().c_str(), Alice, Alice), 0);
    ASSERT_EQ(::chmod(directory.Path().c_str(), sharing.Folder), 0);
    const std::string before = FileBytes(file);
    const std::string saver = sharing.Saver.empty()
                                  ? ""
                                  : "setpriv --reuid=" + std::to_string(Bob) +
                                        " --regid=" + std::to_string(Bob) + " " + sharing.Saver;

    const Outcome run = Gandelko(saver, "b 1");
    EXPECT_EQ(run.Exit, sharing.Refusal == nullptr ? 0 : 2) << run.Shown;
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_uid, sharing.OwnerAfter);
    EXPECT_EQ(after.st_gid, Alice);
    EXPECT_EQ(after.st_mode & 07777, sharing.FileMode);
    EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<fs::path>{"GANDELOR.DAT"});
    if (sharing.Refusal == nullptr) {
        EXPECT_EQ(ReadRecordFile(file).state(1, 1), EntryState::Begun);
        EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest");
    } else {
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_NE(run.Shown.find("GANDELOR.DAT kann nicht gespeichert werden: " +
                                 std::string(sharing.Refusal)),
                  std::string::npos)
            << run.Shown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Savers, OwnersTest,
    ::testing::Values(
        Sharing{"RootCronJob", 0755, 0660, "", Alice, nullptr},
        Sharing{"TeamMember", 0770, 0660, "--groups=" + std::to_string(Alice), Bob, nullptr},
        Sharing{"TeamMemberWhereTheOwnerWouldLoseRights", 0770, 0760,
                "--groups=" + std::to_string(Alice), Alice, "Besitzer/Gruppe gingen verloren"},
        Sharing{"OutsiderOnAFileForAll", 0777, 0666, "--clear-groups", Alice,
                "Besitzer/Gruppe gingen verloren"},
        Sharing{"TeamMemberInAStickyFolder", 01777, 0660, "--groups=" + std::to_string(Alice),
                Alice, "nur ihr Besitzer darf sie ersetzen"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Another user's link in the folder, leading to a file of the user who runs the program.
class PlantedLinkTest : public SharedFolderTest {
  protected:
    PlantedLinkTest() {
        fs::remove(file);
        WriteFileBytes(victim, thesis);
        fs::create_symlink(victim, file);
        EXPECT_EQ(::lchown(file.c_str(), Alice, Alice), 0);
    }
    TempDirectory home;
    const fs::path victim = home / "thesis.txt";
    const std::string thesis = std::string(RecordSize + 100, 'T');
};

TEST_F(PlantedLinkTest, GandelkoRefusesItAndWritesNothing) {
    const Outcome run = Gandelko("", "b 1");
    EXPECT_EQ(run.Exit, 2);
    EXPECT_NE(run.Shown.find("GANDELOR.DAT ist ein symbolischer Verweis eines anderen Benutzers"),
              std::string::npos)
        << run.Shown;
    EXPECT_EQ(FileBytes(victim), thesis);
    EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(PlantedLinkTest, GandelorDoesNotStart) {
    PtyTerminal::Options options = AtFixedTime(directory.Path());
    PtyTerminal gandelor("gandelor", options);
    EXPECT_EQ(gandelor.WaitForExit(), 2);
    EXPECT_TRUE(gandelor.ScreenContains("symbolischer Verweis eines anderen Benutzers"))
        << gandelor.Dump();
    EXPECT_EQ(FileBytes(victim), thesis);
}

// Past the file size limit a save fails like on a full disk, instead of ending the program.
TEST_F(SharedFolderTest, UnderAFileSizeLimitGandelkoReportsTheFailedSave) {
    const std::string before = FileBytes(file);
    const Outcome run = Gandelko("ulimit -f 50;", "b 1");
    EXPECT_EQ(run.Exit, 2);
    EXPECT_NE(run.Shown.find("GANDELOR.DAT kann nicht gespeichert werden"), std::string::npos)
        << run.Shown;
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<fs::path>{"GANDELOR.DAT"});
}

TEST_F(SharedFolderTest, UnderAFileSizeLimitACommandAndF10KeepTheDataAndTheMenu) {
    const std::string before = FileBytes(file);
    PtyTerminal::Options options = AtFixedTime(directory.Path(), QuickPauses);
    options.Arguments = {"-c", "ulimit -f 50; exec '" + ProgramPath("gandelor").string() + "'"};
    PtyTerminal gandelor("/bin/sh", options);
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();
    gandelor.PressFunctionKey(5);
    ASSERT_TRUE(gandelor.WaitForText("2. Verrechnungssatz  (0 = MENU)")) << gandelor.Dump();
    gandelor.Type("70\r0\r");
    for (const char* after : {"the command", "F10"}) {
        EXPECT_TRUE(gandelor.WaitForText("Speichern fehlgeschlagen")) << after << gandelor.Dump();
        EXPECT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); }))
            << after << gandelor.Dump();
        EXPECT_EQ(FileBytes(file), before) << after;
        gandelor.PressFunctionKey(10);
    }
}

// Stamps that come all at once, each copying a long tail, wait their turn and all land, beside an
// open GANDELOR that keeps them when it ends.
TEST_F(SharedFolderTest, AHundredStampsAtOnceAllLandBesideAnOpenGandelor) {
    const std::string tail(5 << 20, 'R');
    WriteRecordFile(file, sample, tail);
    GandelorBeside gandelor(directory.Path());
    constexpr int Runs = 100;
    std::vector<pid_t> runs;
    for (int run = 0; run < Runs; ++run)
        runs.push_back(
            StartProgram("gandelko", {"b", std::to_string(run % 16 + 1)}, directory.Path(), run));
    for (int run = 0; run < Runs; ++run) {
        const ScriptOutcome outcome = FinishProgram(runs[run], directory.Path(), run);
        EXPECT_EQ(outcome.Exit, 0) << "run " << run << ": " << outcome.Shown;
    }
    const TimeDatabase saved = ReadRecordFile(file);
    for (int project = 1; project <= 16; ++project)
        EXPECT_EQ(saved.state(project, 1), EntryState::Begun) << project;
    EXPECT_TRUE(FileBytes(file).substr(RecordSize) == tail);
    EXPECT_TRUE(gandelor.Close());
    EXPECT_TRUE(SameRecord(ReadRecordFile(file), saved));
    EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<fs::path>{"GANDELOR.DAT"});
}

}  // namespace
}  // namespace gandelor::test
