/*
 * Drives the mouse functions against a virtual driver and checks both what they return and what
 * they set in it. Presence is judged from the button count kept in Program, so the result of a
 * reset has to be stored there before it is asked for.
 */
#include "screen/Mouse.h"

#include "VirtualMachine.h"

namespace gandelor {
namespace {

using test::VirtualMachineTest;

class MouseTest : public VirtualMachineTest {};

TEST_F(MouseTest, ResetGivesTheButtonCountOrZero) {
    EXPECT_EQ(MouseReset(), 2);
    UseMouse(platform::MouseDriver(false));
    EXPECT_EQ(MouseReset(), 0);
    EXPECT_EQ(MouseSoftReset(), 0);
}

TEST_F(MouseTest, ZeroOrNegativeButtonCountsMeanNoMouse) {
    // 0xFFFF is -1 when read as a signed 16-bit number, hence a negative count.
    for (const std::uint16_t buttons : {std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        UseMouse(platform::MouseDriver(true, buttons));
        Program.MouseButtons = MouseReset();
        EXPECT_FALSE(MousePresent()) << buttons;
    }
    UseMouse(platform::MouseDriver(true, 3));
    Program.MouseButtons = MouseReset();
    EXPECT_TRUE(MousePresent());
}

// A row is 8 driver units; the pointer reports the row it stands in, down to its last unit.
TEST_F(MouseTest, RowsAreEightDriverUnitsAndPressesGoThroughTheDriver) {
    MouseRowRange(8, 22);
    // Row 25 lies below the range and is held at 22, which is 22 * 8 = 176 units.
    MouseSetPosition(1, 25);
    EXPECT_EQ(MouseRow(), 22);
    EXPECT_EQ(Machine.Mouse().Y(), 176);
    MouseSetPosition(7, 12);
    EXPECT_EQ(Machine.Mouse().Y(), 96);
    EXPECT_EQ(Machine.Mouse().X(), 7);
    Machine.Mouse().MoveTo(0, 103);
    EXPECT_EQ(MouseRow(), 12);

    MouseWholeScreen();
    Machine.Mouse().MoveTo(0, 199);
    EXPECT_EQ(MouseRow(), 24);
    Machine.Mouse().Press(0);
    Machine.Mouse().Press(0);
    EXPECT_EQ(MouseButtonPresses(MouseButton::Left), 2) << "the last unit of the screen counts";
    // Asking for the presses also sets the count back, so the second call finds none.
    EXPECT_EQ(MouseButtonPresses(MouseButton::Left), 0);
    EXPECT_EQ(MouseButtonPresses(MouseButton::Right), 0);
}

}  // namespace
}  // namespace gandelor
