/*
 * Checks what a message leaves on the screen and how much time it takes on the virtual machine's
 * clock, and how dates and times are written as text.
 */
#include "screen/Messages.h"

#include "VirtualMachine.h"
#include "screen/DateTimeText.h"

namespace gandelor {
namespace {

using test::VirtualMachineTest;

class MessagesTest : public VirtualMachineTest {};

TEST_F(MessagesTest, FlashMessageWithBeepHoldsAfterTheBeep) {
    Machine.TypeKeys("k");
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, 21, 12, " Fehler ! ", 1500, Beep::Yes);
    EXPECT_EQ(TextAt(21, 12, 10), " Fehler ! ");
    // Foreground comes before background here: 14 is the yellow and 1 the blue, which were passed
    // in the opposite order above.
    EXPECT_EQ(CellAt(21, 12), (platform::Cell{' ', 14, 1}));
    EXPECT_EQ(Machine.Tones(), (std::vector<platform::Tone>{{400, 0, 85}, {320, 185, 85}}));
    // The second tone starts at 185 ms and lasts 85, so the beep is over at 270 and the 1500 ms
    // hold comes on top.
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 1500);
    EXPECT_EQ(Machine.Video().Background(), 0);
    EXPECT_EQ(Machine.Video().CursorRow(), 7);
    EXPECT_TRUE(Machine.KeyPressed()) << "a key typed meanwhile stays waiting";
}

TEST_F(MessagesTest, ConfirmationIsSilent) {
    FlashMessage(ColourSet::Green, ColourSet::White, 17, 11, "ok", 2000, Beep::No);
    EXPECT_TRUE(Machine.Tones().empty());
    EXPECT_EQ(Machine.ElapsedMs(), 2000);
}

TEST_F(MessagesTest, PleaseWaitAtItsPlaceWithoutPause) {
    PleaseWait(ColourSet::LightCyan);
    EXPECT_EQ(TextAt(29, 12, 27), "B i t t e    w a r t e n  !");
    EXPECT_EQ(CellAt(29, 12).Foreground, 11);
    EXPECT_EQ(Machine.ElapsedMs(), 0);
}

TEST(DateTimeText, NoLeadingZerosButTwoMinuteDigits) {
    EXPECT_EQ(DateText(31, 12, 1999), "31.12.1999");
    EXPECT_EQ(DateText(1, 1, 2000), "1.1.2000");
    // Zeros are written as given, not refused as an impossible date.
    EXPECT_EQ(DateText(0, 0, 1980), "0.0.1980");
    EXPECT_EQ(TimeText(0, 0), "0:00");
    EXPECT_EQ(TimeText(9, 5), "9:05");
    EXPECT_EQ(TimeText(14, 30), "14:30");
}

}  // namespace
}  // namespace gandelor
