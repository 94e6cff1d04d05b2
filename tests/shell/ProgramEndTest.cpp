#include <sys/resource.h>

#include <csignal>

#include "GandelorFixture.h"
#include "RecordBuilder.h"
#include "database/DataFile.h"
#include "platform/EndRequested.h"
#include "platform/VirtualBackend.h"
#include "shell/Gandelor.h"
#include "shell/StartUp.h"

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
    std::string FirstName() const {
        return std::string(test::ReadRecordFile(DataFilePath()).name(1));
    }
};

TEST_F(ProgramEndTest, F10SavesTheRecordClearsTheScreenAndEndsWithZero) {
    WriteStartFile();
    const std::string before = FileBytes();
    DateFileBack();
    Press(Keys::F10);
    EXPECT_EQ(RunToEnd(), ExitCode::Done);
    EXPECT_TRUE(FileWritten());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(RowText(1), std::string(80, ' '));
    EXPECT_EQ(RowText(24), std::string(80, ' '));
    EXPECT_EQ(Machine.Mouse().Y(), 100);  // back in the driver's default place
    EXPECT_TRUE(Machine.ScriptUsedUp());
}

TEST_F(ProgramEndTest, TheSaveWritesTheRecordInMemoryAndKeepsTheTail) {
    WriteStartFile();
    RecordSaver saver = StartUp();
    Program.Database.setName(1, "Neu");
    EXPECT_TRUE(EndProgram(saver));
    EXPECT_EQ(FirstName(), "Neu");
    EXPECT_EQ(FileBytes().size(), 58'293u);
    EXPECT_TRUE(FileBytes().ends_with("TAIL"));
}

TEST_F(ProgramEndTest, AFailedSaveKeepsTheDataInMemoryAndTheFileAsItWas) {
    WriteStartFile();
    RecordSaver saver = StartUp();
    const std::string before = FileBytes();
    Program.Database.setName(1, "Neu");
    NextSaveRefused refused;

    EXPECT_FALSE(EndProgram(saver));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TEXT_AT(20, 12, " Speichern fehlgeschlagen: GANDELOR.DAT ! ");
    EXPECT_EQ(ColoursAt(20, 12), std::pair(ColourSet::Blue, ColourSet::Yellow));
    EXPECT_NE(RowText(14).find("GANDELOR.DAT"), std::string::npos) << RowText(14);
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Program.MenuRow, 22);
    EXPECT_EQ(Program.Database.name(1), "Neu");

    EXPECT_TRUE(EndProgram(saver));
    EXPECT_EQ(FirstName(), "Neu");
}

TEST_F(ProgramEndTest, AfterAFailedSaveTheMenuIsBackOnTheF10LineAndF10CanBeTriedAgain) {
    WriteStartFile();
    const std::string before = FileBytes();
    {
        NextSaveRefused refused;
        Press(Keys::F10);
        EXPECT_EQ(RunToEnd(), std::nullopt);
    }
    EXPECT_TEXT_AT(31, 1, " O R V A - Software ");
    EXPECT_TRUE(Highlighted(22));

    NextSaveRefused refused;
    Press(Keys::F10);
    Machine.TypeKeys("\r");
    EXPECT_EQ(RunToEnd(), ExitCode::Done);
    EXPECT_EQ(Machine.Tones().size(), 4u);  // each refused save beeped
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(ProgramEndTest, ARequestToEndFromOutsideSavesLikeF10) {
    WriteStartFile();
    const std::string before = FileBytes();
    DateFileBack();
    ClosingWindow window;
    platform::InstallBackend(window);
    window.TypeKey(Keys::Down);
    EXPECT_EQ(RunGandelor(), ExitCode::Done);
    EXPECT_TRUE(FileWritten());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(window.Video().RowText(1), std::string(80, ' '));
    EXPECT_EQ(window.Mouse().Y(), 100);
}

}  // namespace
}  // namespace gandelor
