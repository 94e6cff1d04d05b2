// GANDELOR stopped and continued from outside, as a job-control shell or tmux does it: the
// terminal is the shell's while the program is stopped, and the program's again afterwards.

#include <gtest/gtest.h>

#include <csignal>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

bool GivenBack(const PtyTerminal& terminal) {
    const termios settings = terminal.Settings();
    return !terminal.AlternateScreen() && terminal.MouseMode() == VTERM_PROP_MOUSE_NONE &&
           (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) != 0;
}

bool TakenOver(const PtyTerminal& terminal) {
    const termios settings = terminal.Settings();
    return terminal.AlternateScreen() && terminal.MouseMode() == VTERM_PROP_MOUSE_MOVE &&
           (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

TEST(JobControlTest, AStopGivesTheTerminalBackAndTheContinuationTakesItAgainWithTheWholeScreen) {
    TempDirectory directory;
    WriteRecordFile(directory / "GANDELOR.DAT", RecordBuilder().Project(1, "Haus").Build());
    PtyTerminal gandelor("gandelor", AtFixedTime(directory.Path()));
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();
    ASSERT_TRUE(TakenOver(gandelor));

    gandelor.Signal(SIGTSTP);
    ASSERT_TRUE(gandelor.WaitUntil([&] { return gandelor.Stopped(); })) << gandelor.Dump();
    EXPECT_TRUE(gandelor.WaitUntil([&] { return GivenBack(gandelor); })) << gandelor.Dump();

    gandelor.Signal(SIGCONT);
    ASSERT_TRUE(gandelor.WaitUntil([&] {
        return !gandelor.Stopped() && TakenOver(gandelor) && TitleScreenShown(gandelor);
    })) << gandelor.Dump();
    // Typed, Ctrl-C is still a key: no command, so it beeps.
    gandelor.Type("\x03");
    EXPECT_TRUE(gandelor.WaitUntil([&] { return gandelor.Bells() >= 1; })) << gandelor.Dump();

    gandelor.PressFunctionKey(10);
    EXPECT_EQ(gandelor.WaitForExit(), 0);
    EXPECT_TRUE(GivenBack(gandelor));
}

}  // namespace
}  // namespace gandelor::test
