#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "GandelorFixture.h"
#include "RecordBuilder.h"
#include "database/DataFile.h"
#include "platform/EndRequested.h"
#include "platform/VirtualBackend.h"
#include "shell/Gandelor.h"
#include "shell/StartUp.h"
#include "state/RecordChange.h"

namespace gandelor {
namespace {

// The disk refuses the next save: the file size limit stops its first write, and the signal that
// this raises lifts the limit again, so the save after it succeeds.
class NextSaveRefused {
  public:
    NextSaveRefused() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        struct sigaction lift {};
        lift.sa_handler = [](int) { setrlimit(RLIMIT_FSIZE, &saved_); };
        sigaction(SIGXFSZ, &lift, &previous_);
        rlimit refuse = saved_;
        refuse.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &refuse);
    }
    ~NextSaveRefused() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &previous_, nullptr);
    }
    NextSaveRefused(const NextSaveRefused&) = delete;
    NextSaveRefused& operator=(const NextSaveRefused&) = delete;

  private:
    static inline rlimit saved_{};
    struct sigaction previous_ {};
};

// A terminal window that is closed as soon as the script is used up.
class ClosingWindow : public platform::VirtualBackend {
  public:
    bool KeyPressed() override {
        if (ScriptUsedUp()) throw platform::EndRequested();
        return VirtualBackend::KeyPressed();
    }
    std::uint8_t ReadKey() override {
        if (ScriptUsedUp()) throw platform::EndRequested();
        return VirtualBackend::ReadKey();
    }
};

class ProgramEndTest : public test::GandelorTest {
  protected:
    // Dates the file back, so that a save shows in its time of last change.
    void DateFileBack() const {
        std::filesystem::last_write_time(DataFilePath(), std::filesystem::file_time_type{});
    }
    bool FileWritten() const {
        return std::filesystem::last_write_time(DataFilePath()) !=
               std::filesystem::file_time_type{};
    }
    // A file with the first project named and some bytes behind the record.
    void WriteStartFile() const {
        test::WriteRecordFile(DataFilePath(), test::RecordBuilder().Projects(1).Build(), "TAIL");
    }
    std::string FileBytes() const { return test::FileBytes(DataFilePath()); }
    // A save puts a new file in place.
    ino_t Inode() const {
        struct stat status {};
        stat(DataFilePath().c_str(), &status);
        return status.st_ino;
    }
    std::string FirstName() const {
        return std::string(test::ReadRecordFile(DataFilePath()).name(1));
    }
};

// Every change was saved after its command: F10 has nothing left to write.
TEST_F(ProgramEndTest, F10WithNothingUnsavedWritesNothingClearsTheScreenAndEndsWithZero) {
    WriteStartFile();
    const ino_t inode = Inode();
    DateFileBack();
    Press(Keys::F10);
    EXPECT_EQ(RunToEnd(), ExitCode::Done);
    EXPECT_FALSE(FileWritten());
    EXPECT_EQ(Inode(), inode);
    EXPECT_EQ(RowText(1), std::string(80, ' '));
    EXPECT_EQ(RowText(24), std::string(80, ' '));
    EXPECT_EQ(Machine.Mouse().Y(), 100);  // back in the driver's default place
    EXPECT_TRUE(Machine.ScriptUsedUp());
}

// Commands that only look, or are left before they change anything.
struct LookingCommand {
    const char* Name;
    platform::PcKey Key;
    std::string Keys;  // typed after it
};
void PrintTo(const LookingCommand& command, std::ostream* out) {
    *out << command.Name;
}

class LookingCommandTest : public ProgramEndTest,
                           public ::testing::WithParamInterface<LookingCommand> {};

TEST_P(LookingCommandTest, WritesNothing) {
    WriteStartFile();
    const ino_t inode = Inode();
    DateFileBack();
    Press(GetParam().Key);
    Machine.TypeKeys(GetParam().Keys);
    Press(Keys::F10);
    EXPECT_EQ(RunToEnd(), ExitCode::Done);
    EXPECT_TRUE(Machine.ScriptUsedUp());
    EXPECT_FALSE(FileWritten());
    EXPECT_EQ(Inode(), inode);
}

INSTANTIATE_TEST_SUITE_P(Commands, LookingCommandTest,
                         ::testing::Values(LookingCommand{"Report", Keys::F8, "\r\x1b"},
                                           LookingCommand{"Help", Keys::AltF1, "\x1b"},
                                           LookingCommand{"OutputSwitch", Keys::F9, " "},
                                           LookingCommand{"NamesLeftAtOnce", Keys::F3, "0\r"},
                                           LookingCommand{"BeginLeftAtOnce", Keys::F1, "\x1b"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A command's change, as a handler makes it.
void RenameFirstProject() {
    ChangeRecord([](TimeDatabase& record) { record.setName(1, "Neu"); });
}

// Removed by another program while GANDELOR runs: F10 puts the record back under the name
// although nothing changed since the last save.
TEST_F(ProgramEndTest, F10PutsTheRecordBackWhereTheFileWasRemoved) {
    WriteStartFile();
    StartUp();
    std::filesystem::remove(DataFilePath());
    EXPECT_TRUE(EndProgram());
    EXPECT_EQ(FirstName(), "Projekt 1");
}

// Another program's file under the name is the data file now: the screen takes it as it stands.
TEST_F(ProgramEndTest, AFileReplacedByAnotherProgramIsTakenAsItStands) {
    WriteStartFile();
    StartUp();
    test::WriteRecordFile(DataFilePath(), test::RecordBuilder().Projects(2).Build(), "NEU");
    const std::string replacement = FileBytes();
    TakeCurrentRecord();
    EXPECT_EQ(Program.Database.projectListLength(), 2);
    EXPECT_TRUE(EndProgram());
    EXPECT_EQ(FileBytes(), replacement);
}

TEST_F(ProgramEndTest, AChangeIsSavedAtOnceAndKeepsTheTail) {
    WriteStartFile();
    StartUp();
    RenameFirstProject();
    EXPECT_EQ(FirstName(), "Neu");
    DateFileBack();
    EXPECT_TRUE(EndProgram());
    EXPECT_FALSE(FileWritten()) << "F10 found nothing left to save";
    EXPECT_EQ(FileBytes().size(), 58'293u);
    EXPECT_TRUE(FileBytes().ends_with("TAIL"));
}

// A failed save is told after its command or at F10, and tried again by the next command or F10.
struct MenuSave {
    const char* Name;
    void (*Tell)();
    void (*Retry)();
    int MenuRowAfterFailure;
};
void PrintTo(const MenuSave& save, std::ostream* out) {
    *out << save.Name;
}

class FailedSaveTest : public ProgramEndTest, public ::testing::WithParamInterface<MenuSave> {};

TEST_P(FailedSaveTest, KeepsTheDataInMemoryAndTheFileAsItWasAndTellsOfIt) {
    WriteStartFile();
    StartUp();
    const std::string before = FileBytes();
    Program.MenuRow = 11;  // the line of the command just run
    {
        NextSaveRefused refused;
        RenameFirstProject();
    }
    GetParam().Tell();
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TEXT_AT(20, 12, " Speichern fehlgeschlagen: GANDELOR.DAT ! ");
    EXPECT_EQ(ColoursAt(20, 12), std::pair(ColourSet::Blue, ColourSet::Yellow));
    EXPECT_NE(RowText(14).find("GANDELOR.DAT"), std::string::npos) << RowText(14);
    EXPECT_EQ(RowText(1), std::string(80, ' ')) << "the message stands on a cleared screen";
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Program.MenuRow, GetParam().MenuRowAfterFailure);
    EXPECT_EQ(Program.Database.name(1), "Neu");

    GetParam().Retry();
    EXPECT_EQ(FirstName(), "Neu");
    EXPECT_EQ(Machine.Tones().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Saves, FailedSaveTest,
                         ::testing::Values(MenuSave{"AfterACommand", TellAfterCommand,
                                                    [] {
                                                        TakeCurrentRecord();
                                                        TellAfterCommand();
                                                    },
                                                    11},
                                           MenuSave{"F10",
                                                    [] {
                                                        NextSaveRefused refused;
                                                        EndProgram();
                                                    },
                                                    [] { EndProgram(); }, 22}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProgramEndTest, AfterAFailedSaveTheMenuIsBackOnTheF10LineAndF10CanBeTriedAgain) {
    WriteStartFile();
    StartUp();
    {
        NextSaveRefused refused;
        RenameFirstProject();
    }
    {
        NextSaveRefused refused;
        Press(Keys::F10);
        EXPECT_FALSE(MenuTurn());
    }
    Machine.TypeKeys("\r");
    EXPECT_TRUE(MenuTurn());
    EXPECT_EQ(FirstName(), "Neu");
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_TRUE(Machine.ScriptUsedUp()) << "Enter on the highlighted F10 line ended the program";
}

// In the middle of a command: the name is stored, the next one is being asked for.
TEST_F(ProgramEndTest, ARequestToEndFromOutsideSavesTheCommandInProgressLikeF10) {
    WriteStartFile();
    ClosingWindow window;
    platform::InstallBackend(window);
    window.TypeKey(Keys::F3);
    window.TypeKeys("Neu\r");
    EXPECT_EQ(RunGandelor(), ExitCode::Done);
    EXPECT_EQ(test::ReadRecordFile(DataFilePath()).name(2), "Neu");
    EXPECT_TRUE(FileBytes().ends_with("TAIL"));
    EXPECT_EQ(window.Video().RowText(1), std::string(80, ' '));
    EXPECT_EQ(window.Mouse().Y(), 100);
}

}  // namespace
}  // namespace gandelor
