// A data file GANDELOR may not write, as an archive file or one the user made read-only: the run
// looks at it, and every change is taken back and told of.
#include <sys/stat.h>

#include "FileSystemFaults.h"
#include "GandelorFixture.h"
#include "RecordBuilder.h"
#include "shell/Gandelor.h"
#include "shell/StartUp.h"
#include "state/RecordChange.h"

namespace gandelor {
namespace {

class ReadOnlyFileTest : public test::GandelorTest {
  protected:
    void SetUp() override {
        GandelorTest::SetUp();
        test::WriteRecordFile(DataFilePath(),
                              test::RecordBuilder()
                                  .Projects(1)
                                  .Rates({80})
                                  .Ended(1, "1.2.1996 8:00", "9:30", 1)
                                  .Build(),
                              "TAIL");
        std::filesystem::permissions(DataFilePath(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
        before_ = FileBytes();
        inode_ = Inode();
    }
    std::string FileBytes() const { return test::FileBytes(DataFilePath()); }
    ino_t Inode() const {
        struct stat status {};
        stat(DataFilePath().c_str(), &status);
        return status.st_ino;
    }
    void ExpectFileUntouched() const {
        EXPECT_EQ(FileBytes(), before_);
        EXPECT_EQ(Inode(), inode_);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                                std::filesystem::directory_iterator()),
                  1);
    }
    bool Shown(std::string_view text) const {
        return Machine.Transcript().find(text) != std::string::npos;
    }

  private:
    const test::ModesBindRoot binding_;
    std::string before_;
    ino_t inode_ = 0;
};

TEST_F(ReadOnlyFileTest, AReportIsShownAndChangesNothing) {
    Press(Keys::F8);
    Machine.TypeKeys("\r");
    EXPECT_EQ(RunToEnd(), std::nullopt);
    EXPECT_NE(RowText(3).find("01.02.1996   8:00   01.02.1996   9:30"), std::string::npos);
    EXPECT_FALSE(Shown("schreibgesch"));
    ExpectFileUntouched();
}

// F10 ends with zero: there is nothing it could write.
TEST_F(ReadOnlyFileTest, ABegunProjectIsTakenBackAndToldOfAndF10EndsWithZero) {
    Press(Keys::F1);
    Machine.TypeKeys("\r");
    Press(Keys::F10);
    EXPECT_EQ(RunToEnd(), ExitCode::Done);
    EXPECT_TRUE(Machine.ScriptUsedUp());
    EXPECT_TRUE(Shown(" GANDELOR.DAT ist schreibgesch"));
    ExpectFileUntouched();
}

TEST_F(ReadOnlyFileTest, AChangedRecordGoesBackToTheFilesOnItsCommandsLine) {
    StartUp();
    Program.MenuRow = 11;  // the line of the command just run
    ChangeRecord([](TimeDatabase& record) { record.setName(1, "Neu"); });
    EXPECT_EQ(Program.Database.name(1), "Neu") << "the command shows what it did";
    TellAfterCommand();
    EXPECT_EQ(Program.Database.name(1), "Projekt 1");
    EXPECT_TEXT_AT(20, 12, " GANDELOR.DAT ist schreibgeschützt: nichts geändert ! ");
    EXPECT_EQ(ColoursAt(20, 12), std::pair(ColourSet::Blue, ColourSet::Yellow));
    EXPECT_EQ(RowText(1), std::string(80, ' ')) << "the message stands on a cleared screen";
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Program.MenuRow, 11);

    TellAfterCommand();
    EXPECT_EQ(Machine.Tones().size(), 2u) << "nothing changed since: nothing to tell";
    ExpectFileUntouched();
}

// A run that may not write does not write a file back where its own was removed.
TEST_F(ReadOnlyFileTest, AFileRemovedUnderTheRunIsNotPutBack) {
    StartUp();
    std::filesystem::remove(DataFilePath());
    TakeCurrentRecord();
    EXPECT_EQ(Program.Database.projectListLength(), 1) << "the screen keeps what it showed";
    EXPECT_TRUE(EndProgram());
    EXPECT_FALSE(std::filesystem::exists(DataFilePath()));
}

// A closed terminal window in the middle of a command ends the run as F10 does.
TEST_F(ReadOnlyFileTest, LeavingInTheMiddleOfAChangeWritesNothing) {
    StartUp();
    ChangeRecord([](TimeDatabase& record) { record.setName(1, "Neu"); });
    SaveAndLeave();
    EXPECT_TRUE(EndProgram());
    ExpectFileUntouched();
}

}  // namespace
}  // namespace gandelor
