#include "screen/Mouse.h"

#include "VirtualMachine.h"

namespace gandelor {
namespace {

using testing::VirtualMachineTest;

class MouseTest : public VirtualMachineTest {};

TEST_F(MouseTest, ResetGivesTheButtonCountOrZero) {
    EXPECT_EQ(MouseReset(), 2);
    UseMouse(platform::MouseDriver(false));
    EXPECT_EQ(MouseReset(), 0);
    EXPECT_EQ(MouseSoftReset(), 0);
}

TEST_F(MouseTest, ZeroOrNegativeButtonCountsMeanNoMouse) {
    for (const std::uint16_t buttons : {std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        UseMouse(platform::MouseDriver(true, buttons));
        Program.MouseButtons = MouseReset();
        EXPECT_FALSE(MousePresent()) << buttons;
    }
    UseMouse(platform::MouseDriver(true, 3));
    Program.MouseButtons = MouseReset();
    EXPECT_TRUE(MousePresent());
}

TEST_F(MouseTest, PositionRangeAndPressesGoThroughTheDriver) {
    MouseVerticalRange(64, 176);
    MouseSetPosition(1, 200);
    EXPECT_EQ(MouseGetY(), 176);
    MouseSetPosition(7, 96);
    EXPECT_EQ(MouseGetY(), 96);
    Machine.Mouse().Press(0);
    Machine.Mouse().Press(0);
    EXPECT_EQ(MouseButtonPresses(MouseButton::Left), 2);
    EXPECT_EQ(MouseButtonPresses(MouseButton::Left), 0);
    EXPECT_EQ(MouseButtonPresses(MouseButton::Right), 0);
}

}  // namespace
}  // namespace gandelor
