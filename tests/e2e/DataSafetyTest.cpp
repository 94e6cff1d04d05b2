// What becomes of a run's data when GANDELOR does not end by F10, or GANDELKO comes while it
// runs: the built programs in a pseudo-terminal, on a data file of their own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

// F3's prompt with its whole empty field: the screen waits for a name.
const std::string NameField = "Projektbezeichnung eingeben. 0 = MENU " + std::string(40, '_');

class DataSafetyTest : public ::testing::Test {
  protected:
    DataSafetyTest() { WriteRecordFile(file, RecordBuilder().Projects(1).Rates({80}).Build()); }

    PtyTerminal::Options InDirectory() const {
        PtyTerminal::Options options;
        options.Directory = directory.Path();
        return options;
    }

    // GANDELOR has stored a second project name in memory and shows the title screen again.
    static void NameASecondProject(PtyTerminal& gandelor) {
        ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); }))
            << gandelor.Dump();
        gandelor.PressFunctionKey(3);
        ASSERT_TRUE(gandelor.WaitForText(NameField)) << gandelor.Dump();
        gandelor.Type("Nachtrag\r");
        ASSERT_TRUE(gandelor.WaitUntil([&] {
            return gandelor.ScreenContains(" 2 =  Nachtrag") && gandelor.ScreenContains(NameField);
        })) << gandelor.Dump();
    }

    // GANDELKO's exit code, run in the data file's directory.
    int Gandelko(const std::string& parameters) const {
        const std::string command = "cd '" + directory.Path().string() + "' && '" +
                                    ProgramPath("gandelko").string() + "' " + parameters +
                                    " </dev/null 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TimeDatabase Saved() const { return ReadRecordFile(file); }

    TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
};

// GANDELOR waits in a prompt with its last name saved: a stamp lands beside it at once, and both
// stay through the next name and F10.
TEST_F(DataSafetyTest, GandelkoWhileGandelorWaitsInAPromptLandsAndNothingIsLost) {
    PtyTerminal gandelor("gandelor", InDirectory());
    NameASecondProject(gandelor);
    EXPECT_EQ(Saved().name(2), "Nachtrag") << "saved as it was typed";

    EXPECT_EQ(Gandelko("b 1"), 0);
    EXPECT_EQ(Saved().state(1, 1), EntryState::Begun);

    gandelor.Type("Dritter\r");
    ASSERT_TRUE(gandelor.WaitForText(" 3 =  Dritter")) << gandelor.Dump();
    gandelor.Type("0\r");
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();
    gandelor.PressFunctionKey(10);
    EXPECT_EQ(gandelor.WaitForExit(), 0);
    EXPECT_EQ(Saved().name(2), "Nachtrag");
    EXPECT_EQ(Saved().name(3), "Dritter");
    EXPECT_EQ(Saved().state(1, 1), EntryState::Begun);
}

struct WayOut {
    const char* Name;
    std::function<void(PtyTerminal&)> End;
    bool TerminalLeft;  // the terminal is still there to be given back
};
void PrintTo(const WayOut& wayOut, std::ostream* out) {
    *out << wayOut.Name;
}

class EndFromOutside : public DataSafetyTest, public ::testing::WithParamInterface<WayOut> {};

// In the middle of a command: the name is stored, the next one is being typed.
TEST_P(EndFromOutside, SavesTheRunsDataAndGivesTheTerminalBack) {
    PtyTerminal gandelor("gandelor", InDirectory());
    NameASecondProject(gandelor);
    gandelor.Type("Halb");
    ASSERT_TRUE(gandelor.WaitForText("Halb")) << gandelor.Dump();

    GetParam().End(gandelor);
    EXPECT_EQ(gandelor.WaitForExit(), 0);
    EXPECT_EQ(Saved().name(2), "Nachtrag");
    EXPECT_EQ(Saved().projectListLength(), 2);
    if (!GetParam().TerminalLeft) return;
    EXPECT_EQ(gandelor.MouseMode(), VTERM_PROP_MOUSE_NONE);
    EXPECT_FALSE(gandelor.AlternateScreen());
    const termios settings = gandelor.Settings();
    EXPECT_TRUE(settings.c_lflag & ICANON);
    EXPECT_TRUE(settings.c_lflag & ECHO);
}

WayOut Sent(const char* name, int signal) {
    return {name, [signal](PtyTerminal& t) { t.Signal(signal); }, true};
}

// Every signal from outside whose default would end the program.
INSTANTIATE_TEST_SUITE_P(
    Ways, EndFromOutside,
    ::testing::Values(Sent("Hangup", SIGHUP), Sent("Terminate", SIGTERM), Sent("Interrupt", SIGINT),
                      Sent("Quit", SIGQUIT), Sent("User1", SIGUSR1), Sent("User2", SIGUSR2),
                      Sent("Alarm", SIGALRM), Sent("VirtualAlarm", SIGVTALRM),
                      Sent("Profiling", SIGPROF), Sent("PowerFailure", SIGPWR),
                      Sent("CpuLimit", SIGXCPU), Sent("InputOutput", SIGIO),
                      Sent("RealTimeFirst", SIGRTMIN), Sent("RealTime", SIGRTMIN + 3),
                      Sent("RealTimeLast", SIGRTMAX),
                      WayOut{"WindowClosed", [](PtyTerminal& t) { t.Hangup(); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The data file's folder is gone, and the record cannot be put back: the end is reported and its
// code is 2.
TEST_F(DataSafetyTest, AnEndFromOutsideWhoseSaveFailsSaysSoAndEndsWithTwo) {
    PtyTerminal gandelor("gandelor", InDirectory());
    NameASecondProject(gandelor);
    fs::remove_all(directory.Path());

    gandelor.Signal(SIGUSR1);
    EXPECT_EQ(gandelor.WaitForExit(), 2);
    EXPECT_FALSE(gandelor.AlternateScreen());
    EXPECT_TRUE(gandelor.ScreenContains("GANDELOR.DAT kann nicht angelegt werden"))
        << gandelor.Dump();
}

}  // namespace
}  // namespace gandelor::test
