// An archive file opened by its owner, who may not write it: GANDELOR shows its reports and
// changes nothing; GANDELKO refuses it.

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

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

// A bare number is enough because setpriv takes numeric ids, so no account has to exist. The same
// number serves as group id.
constexpr uid_t Alice = 4101;
// Relative on purpose: the tests join it to the temporary directory, while the program gets it as
// it stands and is therefore started in that directory.
const std::string ArchiveFile = "GANDELOR-Archiv/GANDELOR-1996-03-01-1700.DAT";

// The program as Alice runs it on the archive file. The fixed clock comes in only once the
// program is Alice's: its shared memory would be root's else.
std::vector<std::string> AsAlice(const std::string& program) {
    // setpriv and env each replace themselves with the next program, so the exit status that comes
    // back is the program's own. setpriv demands a choice about supplementary groups once a group
    // id is set.
    std::vector<std::string> command = {"/usr/bin/setpriv",
                                        "--reuid=" + std::to_string(Alice),
                                        "--regid=" + std::to_string(Alice),
                                        "--clear-groups",
                                        "/usr/bin/env",
                                        "GANDELOR_DATA=" + ArchiveFile};
    // The loop runs over a data member of a temporary, which keeps the whole options object alive
    // until the loop ends.
    for (const auto& [name, value] : AtFixedTime({}, QuickPauses).Environment)
        command.push_back(name + "=" + value);
    command.push_back(ProgramPath(program).string());
    return command;
}

// Each test gets a fresh archive file that root has built and handed to Alice, runs one program on
// it as her, and compares the bytes afterwards with those kept in SetUp.
class ArchiveFileLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only root may give files away and take on another user id. The programs cannot run as
        // root itself, since root writes to a file regardless of its mode bits.
        if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "needs root and setpriv";
        fs::create_directory(directory / "GANDELOR-Archiv");
        WriteRecordFile(directory / ArchiveFile, RecordBuilder()
                                                     .Project(1, "Kunde A")
                                                     .Rates({80})
                                                     .Billed(1, "1.2.1996 8:00", "9:30", 1)
                                                     .Build());
        // As an archive run leaves it: Alice's, without write bits, in her folder.
        for (const fs::path& path :
             {directory.Path(), directory / "GANDELOR-Archiv", directory / ArchiveFile})
            ASSERT_EQ(::chown(path.c_str(), Alice, Alice), 0);
        // As owner of file and folder, Alice could still restore the write bits or replace the
        // file, so the mode alone does not keep the content unchanged.
        ASSERT_EQ(::chmod((directory / ArchiveFile).c_str(), 0444), 0);
        before = FileBytes(directory / ArchiveFile);
    }

    TempDirectory directory;
    std::string before;
};

TEST_F(ArchiveFileLookTest, GandelorShowsTheReportTakesNoChangeAndEndsWithZero) {
    PtyTerminal::Options options;
    options.Directory = directory.Path();
    std::vector<std::string> command = AsAlice("gandelor");
    // The terminal gets setpriv's path separately, so the first word is left out here.
    options.Arguments.assign(command.begin() + 1, command.end());
    PtyTerminal terminal("/usr/bin/setpriv", options);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(terminal, 1)) << terminal.Dump();
    // The entry built from "1.2.1996 8:00" and "9:30" ends on its begin date, and the report pads
    // day and month to two digits.
    ASSERT_TRUE(WaitForSettledText(terminal, "01.02.1996   8:00   01.02.1996   9:30"))
        << terminal.Dump();
    terminal.Type("\r");
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(1);
    ASSERT_TRUE(ChooseProject(terminal, 1)) << terminal.Dump();
    const std::string told =
        " GANDELOR-1996-03-01-1700.DAT ist schreibgesch\u00fctzt: nichts ge\u00e4ndert ! ";
    ASSERT_TRUE(terminal.WaitForText(told)) << terminal.Dump();
    EXPECT_TRUE(terminal.ScreenContains(told));
    ASSERT_TRUE(terminal.WaitUntil([&] {
        return TitleScreenShown(terminal) && Highlighted(terminal, 9);
    })) << terminal.Dump();

    terminal.PressFunctionKey(10);
    const std::optional<int> status = terminal.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(FileBytes(directory / ArchiveFile), before);
    // Comparing the whole listing also catches a journal or temporary file left beside the
    // archive.
    EXPECT_EQ(DirectoryEntries(directory / "GANDELOR-Archiv"),
              std::vector<fs::path>{"GANDELOR-1996-03-01-1700.DAT"});
}

TEST_F(ArchiveFileLookTest, GandelkoRefusesItWithExitTwo) {
    std::string command = "cd '" + directory.Path().string() + "' &&";
    for (const std::string& word : AsAlice("gandelko")) command += " '" + word + "'";
    // On a writable data file this call would begin an entry for project 1.
    command += " b 1 </dev/null >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, in which exit code 2 stands as 512, hence the macros.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(FileBytes(directory / ArchiveFile), before);
}

}  // namespace
}  // namespace gandelor::test
