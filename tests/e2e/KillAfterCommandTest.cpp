// GANDELOR killed without warning (kill -9, as by a power cut or the OOM killer) right after a
// command: the command's change is already in the data file.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

// Project 1: a billed entry, then an ended one; project 2: an open begin.
TimeDatabase StartRecord() {
    // The checks in Commands count on these positions: entry 1 of project 1 is billed, entry 2 is
    // ended, and entry 1 of project 2 is begun. A new begin on project 1 therefore lands in entry
    // 3.
    return RecordBuilder()
        .Projects(2)
        .Rates({80, 95})
        .Billed(1, "4.3.1996 8:00", "9:00", 1)
        .Ended(1, "4.3.1996 10:00", "11:00", 1)
        .Begun(2, "5.3.1996 8:00")
        .Build();
}

// One row for the test: Run only sends the keys, the test itself waits for MenuRow, and Saved
// judges the record read back from the file after the kill.
struct ChangingCommand {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    int MenuRow;  // where the menu stands once the command is done
    // Steers the command to its end; false when a screen did not come.
    std::function<bool(PtyTerminal&)> Run;
    std::function<bool(const TimeDatabase&)> Saved;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ChangingCommand& command, std::ostream* out) {
    *out << command.Name;
}

// The function key, then the project chooser.
std::function<bool(PtyTerminal&)> OnProject(int key, VTermModifier modifier, int project,
                                            std::function<bool(PtyTerminal&)> then = {}) {
    // Captures by value, because the lambda is stored in Commands and outlives these parameters.
    return [=](PtyTerminal& t) {
        t.PressFunctionKey(key, modifier);
        // An empty `then` means that the choice of project ends the command; calling it unchecked
        // would throw std::bad_function_call.
        return ChooseProject(t, project) && (!then || then(t));
    };
}

// The function key, then text typed at each prompt in turn.
std::function<bool(PtyTerminal&)> Typed(int key,
                                        std::vector<std::pair<std::string, std::string>> steps) {
    return [=](PtyTerminal& t) {
        t.PressFunctionKey(key);
        for (const auto& [prompt, text] : steps) {
            if (!t.WaitForText(prompt)) return false;
            t.Type(text);
        }
        // True says only that every prompt came and the text was sent, not that the program has
        // dealt with the last of it.
        return true;
    };
}

const std::string RatePrompt = "Nummer des Verrechnungssatzes. [Maus oder Cursor.]";

// A check has to ask for something StartRecord does not hold, or it would pass on an unsaved
// change: F6 looks for 99 at rate 2, which starts at 95.
const ChangingCommand Commands[] = {
    {"F1", 9, OnProject(1, VTERM_MOD_NONE, 1),
     [](const TimeDatabase& r) { return r.state(1, 3) == EntryState::Begun; }},
    {"F2", 10,
     OnProject(2, VTERM_MOD_NONE, 2,
               [](PtyTerminal& t) {
                   if (!t.WaitForText(RatePrompt)) return false;
                   // Takes whichever rate is highlighted; the check looks only at the entry's
                   // state.
                   t.PressKey(VTERM_KEY_ENTER);
                   return true;
               }),
     [](const TimeDatabase& r) { return r.state(2, 1) == EntryState::Ended; }},
    {"F3", 11, Typed(3, {{"Projektbezeichnung eingeben. 0 = MENU", "Neu\r0\r"}}),
     [](const TimeDatabase& r) { return r.name(3) == "Neu"; }},
    {"F4", 12,
     Typed(4, {{"Projektnummer f\u00fcr \u00c4nderung eingeben", "2\r"},
               {"Projektbezeichnung eingeben  0 = MENU", "Anders\r"},
               {"Projektnummer f\u00fcr \u00c4nderung eingeben", "\r"}}),
     [](const TimeDatabase& r) { return r.name(2) == "Anders"; }},
    {"F5", 13, Typed(5, {{"3. Verrechnungssatz  (0 = MENU)", "70\r0\r"}}),
     [](const TimeDatabase& r) { return r.rate(3) == 70; }},
    {"F6", 14,
     Typed(6, {{"Verrechnungssatz f\u00fcr \u00c4nderung eingeben", "2\r"},
               {"2. Verrechnungssatz  (RET = MENU)", "99\r"},
               {"Verrechnungssatz f\u00fcr \u00c4nderung eingeben", "\r"}}),
     [](const TimeDatabase& r) { return r.rate(2) == 99; }},
    {"F7", 15,
     OnProject(7, VTERM_MOD_NONE, 1,
               [](PtyTerminal& t) {
                   if (!t.WaitForText("Abrechnung bis Datum  (TT.MM.JJJJ)")) return false;
                   // The day of the ended entry 2, so the billing reaches it and the check finds
                   // it billed.
                   t.Type("4.3.1996\r");
                   return true;
               }),
     [](const TimeDatabase& r) { return r.state(1, 2) == EntryState::Billed; }},
    {"ShiftF1", 17, OnProject(1, VTERM_MOD_SHIFT, 2),
     [](const TimeDatabase& r) { return r.state(2, 1) == EntryState::Free; }},
    {"ShiftF2", 18, OnProject(2, VTERM_MOD_SHIFT, 1),
     [](const TimeDatabase& r) { return r.state(1, 2) == EntryState::Begun; }},
    {"ShiftF6", 19,
     OnProject(6, VTERM_MOD_SHIFT, 1,
               [](PtyTerminal& t) {
                   // Sent in one go, with no wait between the numbers; the check then looks at
                   // entries 1 and 2.
                   t.Type("1\r2\r");
                   if (!t.WaitForText(RatePrompt)) return false;
                   // One step down selects rate 2; both entries start at rate 1, so an untouched
                   // highlight would change nothing.
                   t.PressKey(VTERM_KEY_DOWN);
                   t.PressKey(VTERM_KEY_ENTER);
                   return true;
               }),
     [](const TimeDatabase& r) { return r.rateNumber(1, 1) == 2 && r.rateNumber(1, 2) == 2; }},
    {"ShiftF7", 20, OnProject(7, VTERM_MOD_SHIFT, 1),
     [](const TimeDatabase& r) { return r.state(1, 1) == EntryState::Ended; }},
};

class KillAfterCommandTest : public ::testing::TestWithParam<ChangingCommand> {};

TEST_P(KillAfterCommandTest, FindsTheCommandsChangeInTheFile) {
    const TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
    WriteRecordFile(file, StartRecord(), "Rest");
    PtyTerminal gandelor("gandelor", AtFixedTime(directory.Path(), QuickPauses));
    ASSERT_TRUE(gandelor.WaitUntil([&] { return TitleScreenShown(gandelor); })) << gandelor.Dump();

    ASSERT_TRUE(GetParam().Run(gandelor)) << gandelor.Dump();
    // The title screen alone could still be the one from before the key; the highlighted row shows
    // that the command has run.
    ASSERT_TRUE(gandelor.WaitUntil([&] {
        return TitleScreenShown(gandelor) && Highlighted(gandelor, GetParam().MenuRow);
    })) << gandelor.Dump();
    // SIGKILL cannot be caught, so no saving at exit can stand in for the command's own.
    gandelor.Signal(SIGKILL);
    ASSERT_TRUE(gandelor.WaitForExit().has_value());

    EXPECT_TRUE(GetParam().Saved(ReadRecordFile(file)));
    // The bytes placed behind the record must survive the save unchanged.
    EXPECT_EQ(FileBytes(file).substr(RecordSize), "Rest");
}

// Gives names such as Commands/KillAfterCommandTest.FindsTheCommandsChangeInTheFile/ShiftF1, which
// a test filter can pick out.
INSTANTIATE_TEST_SUITE_P(Commands, KillAfterCommandTest, ::testing::ValuesIn(Commands),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace gandelor::test
