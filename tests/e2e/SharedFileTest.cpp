// GANDELOR open on its screen beside GANDELKO, archive runs, exports and a second GANDELOR: the
// built programs on one data file, the screen in a pseudo-terminal.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScriptRun.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

const std::string NoBegin = " K e i n    P r o j e k t b e g i n n    e i n g e t r a g e n  ! ";

class SharedFileTest : public ::testing::Test {
  protected:
    SharedFileTest() { WriteRecordFile(file, RecordBuilder().Projects(3).Rates({80, 95}).Build()); }

    // GANDELOR on its title screen, started on the test's file.
    void Open(std::optional<PtyTerminal>& gandelor) {
        gandelor.emplace("gandelor", AtFixedTime(directory.Path(), QuickPauses));
        ASSERT_TRUE(AtMenu(*gandelor)) << gandelor->Dump();
    }
    static bool AtMenu(PtyTerminal& gandelor) {
        return gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); });
    }
    ScriptOutcome Run(const std::string& program, const std::vector<std::string>& parameters) {
        return RunProgram(program, parameters, directory.Path());
    }
    static void End(PtyTerminal& gandelor) {
        ASSERT_TRUE(AtMenu(gandelor)) << gandelor.Dump();
        gandelor.PressFunctionKey(10);
        EXPECT_EQ(gandelor.WaitForExit(), 0);
    }
    TimeDatabase Saved() const { return ReadRecordFile(file); }

    TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
};

// Today as the report writes a date.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

TEST_F(SharedFileTest, StampsLandWhileGandelorSitsInTheMenuAndTheNextReportShowsThem) {
    std::optional<PtyTerminal> gandelor;
    Open(gandelor);
    EXPECT_EQ(Run("gandelko", {"b", "2"}).Exit, 0);
    EXPECT_EQ(Run("gandelko", {"e", "2", "1"}).Exit, 0);
    EXPECT_EQ(Saved().state(2, 1), EntryState::Ended);

    gandelor->PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(*gandelor, 2)) << gandelor->Dump();
    ASSERT_TRUE(gandelor->WaitForText(Today())) << gandelor->Dump();
    gandelor->PressKey(VTERM_KEY_ESCAPE);
    End(*gandelor);
    EXPECT_EQ(Saved().state(2, 1), EntryState::Ended);
}

// The chooser was drawn before the stamp: the begin chosen there meets the entry GANDELKO began
// and is refused as any begin on a running project.
TEST_F(SharedFileTest, ABeginChosenAfterGandelkosIsRefusedWithItsOwnMessage) {
    std::optional<PtyTerminal> gandelor;
    Open(gandelor);
    gandelor->PressFunctionKey(1);
    ASSERT_TRUE(gandelor->WaitForText("W\u00e4hlen Sie ein Projekt.")) << gandelor->Dump();
    EXPECT_EQ(Run("gandelko", {"b", "1"}).Exit, 0);
    const TimeDatabase stamped = Saved();

    gandelor->PressKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(gandelor->WaitForText(" Projektende offen ! ")) << gandelor->Dump();
    End(*gandelor);
    EXPECT_TRUE(SameRecord(Saved(), stamped)) << "GANDELKO's begin, and no second one";
}

// The user chooses the rate while GANDELKO ends the very entry: the end is refused, never put on
// the entry twice or on another one.
TEST_F(SharedFileTest, AnEndWhoseEntryGandelkoEndedMeanwhileIsRefused) {
    std::optional<PtyTerminal> gandelor;
    Open(gandelor);
    gandelor->PressFunctionKey(1);
    ASSERT_TRUE(ChooseProject(*gandelor, 1)) << gandelor->Dump();
    ASSERT_TRUE(gandelor->WaitForText(" Projektbeginn:  5.3.1996  9:05  gesetzt ! "))
        << gandelor->Dump();
    ASSERT_TRUE(AtMenu(*gandelor)) << gandelor->Dump();
    gandelor->PressFunctionKey(2);
    ASSERT_TRUE(ChooseProject(*gandelor, 1)) << gandelor->Dump();
    ASSERT_TRUE(gandelor->WaitForText("Nummer des Verrechnungssatzes.")) << gandelor->Dump();

    EXPECT_EQ(Run("gandelko", {"e", "1", "1"}).Exit, 0);
    const TimeDatabase ended = Saved();
    ASSERT_EQ(ended.state(1, 1), EntryState::Ended);

    gandelor->PressKey(VTERM_KEY_DOWN);
    gandelor->PressKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(gandelor->WaitForText(NoBegin)) << gandelor->Dump();
    End(*gandelor);
    EXPECT_TRUE(SameRecord(Saved(), ended)) << "GANDELKO's end with its rate, nothing else";
}

// An archive run beside the open screen goes through; the screen's next change keeps it, and
// --status and --export see that change at once.
TEST_F(SharedFileTest, AnArchiveRunAndTheScreensNextChangeBothStay) {
    WriteRecordFile(file, RecordBuilder()
                              .Projects(3)
                              .Rates({80, 95})
                              .Billed(1, "1.3.1996 8:00", "9:00", 1)
                              .Ended(1, "2.3.1996 8:00", "9:00", 2)
                              .Build());
    std::optional<PtyTerminal> gandelor;
    Open(gandelor);
    const ScriptOutcome archived = Run("gandelor", {"--archive"});
    EXPECT_EQ(archived.Exit, 0) << archived.Shown;
    ASSERT_EQ(Saved().entryCount(1), 1);

    gandelor->PressFunctionKey(1);
    ASSERT_TRUE(ChooseProject(*gandelor, 1)) << gandelor->Dump();
    ASSERT_TRUE(gandelor->WaitForText(" Projektbeginn:  5.3.1996  9:05  gesetzt ! "))
        << gandelor->Dump();
    ASSERT_TRUE(AtMenu(*gandelor)) << gandelor->Dump();
    const TimeDatabase saved = Saved();
    EXPECT_EQ(saved.entryCount(1), 2) << "the archived entry stays archived";
    EXPECT_EQ(saved.state(1, 2), EntryState::Begun);

    const ScriptOutcome status = Run("gandelor", {"--status"});
    EXPECT_EQ(status.Exit, 0);
    EXPECT_NE(status.Printed.find("1\tProjekt 1\t1996-03-05T09:05"), std::string::npos)
        << status.Printed;
    const ScriptOutcome exported = Run("gandelor", {"--export", "csv", "--project", "1"});
    EXPECT_NE(exported.Printed.find("1996-03-05T09:05"), std::string::npos) << exported.Printed;
    EXPECT_EQ(exported.Shown, "");
    End(*gandelor);
}

// Two screens on one file work side by side: each lists what the other saved, and a new name
// goes only to the number its screen showed.
TEST_F(SharedFileTest, TwoGandelorsOnOneFileKeepEachOthersChanges) {
    WriteRecordFile(file, RecordBuilder().Build());
    std::optional<PtyTerminal> first;
    std::optional<PtyTerminal> second;
    Open(first);
    Open(second);

    first->PressFunctionKey(3);
    ASSERT_TRUE(first->WaitForText("Projektbezeichnung eingeben.")) << first->Dump();
    first->Type("Erster\r");
    ASSERT_TRUE(first->WaitForText(" 1 =  Erster")) << first->Dump();

    second->PressFunctionKey(3);
    ASSERT_TRUE(second->WaitForText(" 1 =  Erster")) << second->Dump();
    second->Type("Zweiter\r");
    ASSERT_TRUE(second->WaitForText(" 2 =  Zweiter")) << second->Dump();
    second->Type("0\r");
    End(*second);

    // The first screen still lists one name: its new one would not get the number it showed.
    first->Type("Dritter\r");
    ASSERT_TRUE(first->WaitForText(" Daten inzwischen ge\u00e4ndert ! ")) << first->Dump();
    ASSERT_TRUE(first->WaitForText(" 2 =  Zweiter")) << first->Dump();
    first->Type("Dritter\r");
    ASSERT_TRUE(first->WaitForText(" 3 =  Dritter")) << first->Dump();
    first->Type("0\r");
    End(*first);

    const TimeDatabase saved = Saved();
    EXPECT_EQ(saved.projectListLength(), 3);
    EXPECT_EQ(saved.name(1), "Erster");
    EXPECT_EQ(saved.name(2), "Zweiter");
    EXPECT_EQ(saved.name(3), "Dritter");
}

}  // namespace
}  // namespace gandelor::test
