// A save whose rename went through but whose folder flush failed: the change is in the file, and
// the programs say so instead of reporting a save that did not happen; one that ends on it ends
// with exit code 5.

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "FaultedRun.h"
#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScopedEnvironment.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view NotFlushedText = "ist gespeichert, aber nicht sicher auf der Platte";

class FlushFailureTest : public ::testing::Test {
  protected:
    FlushFailureTest() { WriteRecordFile(file, sample, "Rest"); }

    TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
    const TimeDatabase sample = RecordBuilder().Projects(2).Rates({80}).Build();
};

TEST_F(FlushFailureTest, GandelkoTellsAStampThatLandedButWasNotFlushed) {
    // The last flush of a stamp is the folder's, after the rename.
    const long lastFlush = CountCalls("gandelko", {"b", "2"}, directory.Path()).at("fsync");
    WriteRecordFile(file, sample, "Rest");
    GandelorBeside gandelor(directory.Path());
    // The message's pause passes a hundred times faster.
    const ScopedEnvironment faster("FAKETIME", "+0 x100");
    const ScopedEnvironment preload("LD_PRELOAD",
                                    std::string(FAULT_SHIM_LIBRARY) + ":" + FAKETIME_LIBRARY);
    const ScopedEnvironment fault("GANDELOR_FAULT", "fsync:" + std::to_string(lastFlush) + ":EIO");
    const ScriptOutcome stamped = RunProgram("gandelko", {"b", "2"}, directory.Path());

    EXPECT_EQ(stamped.Exit, 5) << stamped.Shown;
    EXPECT_NE(stamped.Shown.find(NotFlushedText), std::string::npos) << stamped.Shown;
    EXPECT_EQ(ReadRecordFile(file).state(2, 1), EntryState::Begun);
    EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest");
    EXPECT_TRUE(gandelor.Close());
    EXPECT_EQ(ReadRecordFile(file).state(2, 1), EntryState::Begun);
}

// GANDELOR on the fixed clock, with fsync's call `call` failing.
PtyTerminal::Options FlushFails(const fs::path& directory, int call) {
    PtyTerminal::Options options = AtFixedTime(directory, QuickPauses);
    for (auto& [name, value] : options.Environment)
        if (name == "LD_PRELOAD") value = std::string(FAULT_SHIM_LIBRARY) + ":" + value;
    options.Environment.emplace_back("GANDELOR_FAULT", "fsync:" + std::to_string(call) + ":EIO");
    return options;
}

// F3 has stored "Neu" and waits for the next name.
void NameANewProject(PtyTerminal& gandelor) {
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();
    gandelor.PressFunctionKey(3);
    ASSERT_TRUE(gandelor.WaitForText("Projektbezeichnung eingeben. 0 = MENU")) << gandelor.Dump();
    gandelor.Type("Neu\r");
    ASSERT_TRUE(gandelor.WaitForText("Neu")) << gandelor.Dump();
}

// The record is in place: the user is told, and it counts as saved, so F10 has nothing left.
TEST_F(FlushFailureTest, ACommandsSaveThatLandedButWasNotFlushedIsToldAndCountsAsSaved) {
    // The command's save makes the run's first two flushes: the new file's, then the folder's.
    PtyTerminal gandelor("gandelor", FlushFails(directory.Path(), 2));
    NameANewProject(gandelor);
    gandelor.Type("0\r");
    EXPECT_TRUE(gandelor.WaitForText(" Speichern fehlgeschlagen: GANDELOR.DAT ! "))
        << gandelor.Dump();
    EXPECT_TRUE(gandelor.ScreenContains(NotFlushedText)) << gandelor.Dump();
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();
    EXPECT_EQ(ReadRecordFile(file).name(3), "Neu");
    const auto saved = fs::last_write_time(file);

    gandelor.PressFunctionKey(10);
    EXPECT_EQ(gandelor.WaitForExit(), 0) << gandelor.Dump();
    EXPECT_EQ(fs::last_write_time(file), saved);
    EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest");
}

// Ended from outside in the middle of a command, whose change the end saves.
TEST_F(FlushFailureTest, AnEndFromOutsideEndsWithFiveWhenItsSaveLandedButWasNotFlushed) {
    PtyTerminal gandelor("gandelor", FlushFails(directory.Path(), 2));
    NameANewProject(gandelor);
    gandelor.Signal(SIGTERM);

    EXPECT_EQ(gandelor.WaitForExit(), 5) << gandelor.Dump();
    EXPECT_NE(gandelor.Output().find(NotFlushedText), std::string::npos);
    EXPECT_EQ(ReadRecordFile(file).name(3), "Neu");
}

}  // namespace
}  // namespace gandelor::test
