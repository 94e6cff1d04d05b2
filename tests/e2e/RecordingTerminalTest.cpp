// Recording in a real terminal: names and rates typed, an entry stamped by mouse, the file saved.

#include <gtest/gtest.h>

#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordFile.h"
#include "database/PackedStamp.h"

namespace gandelor::test {
namespace {

// Compares down to the minute and leaves the seconds out, so a stamp taken a few seconds into 9:05
// still matches.
bool OnFixedClockMinute(PackedStamp stamp) {
    const StampParts moment = UnpackStamp(stamp);
    return moment.Year == 1996 && moment.Month == 3 && moment.Day == 5 && moment.Hour == 9 &&
           moment.Minute == 5;
}

// The steps build on each other: the project has to exist before F1 can offer it, and the rate
// before F2 can.
TEST(RecordingTerminalTest, NameAndRateTypedThenAnEntryStampedByMouseAndSaved) {
    PtyTerminal terminal("gandelor", AtFixedTime());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(3);
    ASSERT_TRUE(terminal.WaitForText("Projektbezeichnung eingeben. 0 = MENU")) << terminal.Dump();
    terminal.Type("M\u00fcller\r");
    ASSERT_TRUE(terminal.WaitUntil([&] {
        // The twelve columns from column 12 of row 3 hold the number, the equals sign and the six
        // letters of the name.
        return terminal.TextAt(12, 3, 12) == " 1 =  M\u00fcller";
    })) << terminal.Dump();
    // Zero leads back to the menu, which must be up before the next function key is sent.
    terminal.Type("0\r");
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(5);
    ASSERT_TRUE(terminal.WaitForText("1. Verrechnungssatz  (0 = MENU)")) << terminal.Dump();
    terminal.Type("85\r");
    ASSERT_TRUE(terminal.WaitForText("1.      85,- DM")) << terminal.Dump();
    terminal.Type("0\r");
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(1);
    ASSERT_TRUE(terminal.WaitForText("W\u00e4hlen Sie ein Projekt.")) << terminal.Dump();
    // Row 3 is where the first project stands; the saved entry (1, 1) confirms the choice.
    terminal.ClickMouse(30, 3);
    ASSERT_TRUE(terminal.WaitForText(" Projektbeginn:  5.3.1996  9:05  gesetzt ! "))
        << terminal.Dump();
    // The message gives way to the menu without another key.
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(2);
    ASSERT_TRUE(terminal.WaitForText("W\u00e4hlen Sie ein Projekt.")) << terminal.Dump();
    terminal.ClickMouse(30, 3);
    ASSERT_TRUE(terminal.WaitForText("Nummer des Verrechnungssatzes.")) << terminal.Dump();
    EXPECT_TRUE(terminal.ScreenContains(" 1 = 85,- DM ")) << terminal.Dump();
    // Picks rate 1, the only one entered, which rateNumber(1, 1) confirms below.
    terminal.ClickMouse(40, 3);
    ASSERT_TRUE(terminal.WaitForText(" Projektende:  5.3.1996  9:05  gesetzt ! "))
        << terminal.Dump();
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(10);
    // The file is read only after the program has ended, so its final save is included.
    ASSERT_EQ(terminal.WaitForExit(), 0);
    const TimeDatabase saved = ReadRecordFile(terminal.Directory() / "GANDELOR.DAT");
    // The umlaut is typed as Unicode but stored as the single byte 0x81, its place in the DOS code
    // page.
    EXPECT_EQ(saved.name(1), "M\x81ller");
    // A length of 1 shows that the closing 0 was not stored as a second name; the rate list is
    // checked likewise.
    EXPECT_EQ(saved.projectListLength(), 1);
    EXPECT_EQ(saved.rate(1), 85);
    EXPECT_EQ(saved.rateListLength(), 1);
    EXPECT_EQ(saved.state(1, 1), EntryState::Ended);
    EXPECT_EQ(saved.rateNumber(1, 1), 1);
    EXPECT_TRUE(OnFixedClockMinute(saved.beginStamp(1, 1))) << std::hex << saved.beginStamp(1, 1);
    EXPECT_TRUE(OnFixedClockMinute(saved.endStamp(1, 1))) << std::hex << saved.endStamp(1, 1);
    // Begin and end fall in the same minute and may be equal, so only the order is required.
    EXPECT_LE(saved.beginStamp(1, 1), saved.endStamp(1, 1));
    // The second click closed entry 1 and did not open another.
    EXPECT_EQ(saved.state(1, 2), EntryState::Free);
}

}  // namespace
}  // namespace gandelor::test
