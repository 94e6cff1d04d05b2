// Billing marks set and taken back in a real terminal, down to the bytes of the saved file.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

// Project 2 carries a mark on its first entry already and ends with an open begin.
TimeDatabase MarksFixture() {
    return RecordBuilder()
        .Projects(2)
        .Rates({80, 95})
        .Ended(1, "4.3.1996 8:00", "9:00", 1)
        .Billed(2, "1.3.1996 8:00", "10:00", 1)
        .Ended(2, "5.3.1996 9:00", "11:30", 2)
        .Ended(2, "10.3.1996 19:00", "23:59", 1)
        .Ended(2, "11.3.1996 8:00", "9:30", 2)
        .Begun(2, "12.3.1996 8:00")
        .Build();
}

// F7 on project 2 with the typed date, up to its confirmation.
::testing::AssertionResult MarkUpTo(PtyTerminal& terminal, std::string_view date,
                                    std::string_view confirmation) {
    terminal.PressFunctionKey(7);
    if (!ChooseProject(terminal, 2) || !terminal.WaitForText("Abrechnung bis Datum  (TT.MM.JJJJ)"))
        return ::testing::AssertionFailure() << "no date prompt" << terminal.Dump();
    terminal.Type(date);
    terminal.Type("\r");
    if (!WaitForSettledText(terminal, confirmation))
        return ::testing::AssertionFailure() << "no confirmation" << terminal.Dump();
    return ShownAt(terminal, 22, 15, confirmation, AnsiWhite, AnsiGreen);
}

TEST(BillingMarksTerminalTest, MarkTakeBackMarkAgainAndSave) {
    TempDirectory directory;
    const TimeDatabase fixture = MarksFixture();
    WriteRecordFile(directory / "GANDELOR.DAT", fixture);
    PtyTerminal terminal("gandelor", AtFixedTime(directory.Path(), QuickPauses));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    // Entry 3 ends at 23:59 on the typed day; the confirmation shows its begin date.
    EXPECT_TRUE(MarkUpTo(terminal, "10.03.1996", " Abrechnung zum 10.3.1996 gespeichert ! "));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    EXPECT_TRUE(Highlighted(terminal, 15));

    // Shift-F7 takes the latest mark, the one on entry 3, not the older one on entry 1.
    terminal.PressFunctionKey(7, VTERM_MOD_SHIFT);
    ASSERT_TRUE(terminal.WaitForText(" Abrechnung l\u00f6schen ")) << terminal.Dump();
    ASSERT_TRUE(ChooseProject(terminal, 2)) << terminal.Dump();
    const std::string removed = " Abrechnung zum 10.3.1996 gel\u00f6scht. ";
    ASSERT_TRUE(WaitForSettledText(terminal, removed)) << terminal.Dump();
    EXPECT_TRUE(ShownAt(terminal, 24, 10, removed, AnsiWhite, AnsiMagenta));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    EXPECT_TRUE(Highlighted(terminal, 20));

    // Single digits; entry 2 ended on 5 March, entry 3 after the 9th.
    EXPECT_TRUE(MarkUpTo(terminal, "9.3.1996", " Abrechnung zum 5.3.1996 gespeichert ! "));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(10);
    ASSERT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(terminal.Bells(), 0);
    ASSERT_EQ(terminal.ReadFile("GANDELOR.DAT").size(), RecordSize);
    const TimeDatabase saved = ReadRecordFile(directory / "GANDELOR.DAT");
    for (const auto& [slot, state] : {std::pair{1, EntryState::Billed},
                                      {2, EntryState::Billed},
                                      {3, EntryState::Ended},
                                      {4, EntryState::Ended},
                                      {5, EntryState::Begun},
                                      {6, EntryState::Free}})
        EXPECT_EQ(saved.state(2, slot), state) << "slot " << slot;
    TimeDatabase expected = fixture;
    expected.setState(2, 2, EntryState::Billed);
    EXPECT_TRUE(SameRecord(saved, expected));
}

}  // namespace
}  // namespace gandelor::test
