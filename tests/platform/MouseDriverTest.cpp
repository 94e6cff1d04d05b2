#include "platform/MouseDriver.h"

#include <gtest/gtest.h>

namespace gandelor::platform {
namespace {

MouseRegisters Call(MouseDriver& driver, std::uint16_t ax, std::uint16_t bx = 0,
                    std::uint16_t cx = 0, std::uint16_t dx = 0) {
    return driver.Call(MouseRegisters{ax, bx, cx, dx});
}

TEST(MouseDriver, ResetReportsTheButtonsOrNoDriver) {
    MouseDriver mouse(true, 2);
    const MouseRegisters reset = Call(mouse, 0);
    EXPECT_EQ(reset.AX, 0xFFFF);
    EXPECT_EQ(reset.BX, 2);

    MouseDriver none(false);
    EXPECT_EQ(Call(none, 0).AX, 0);
    EXPECT_EQ(Call(none, 0x21).AX, 0x21);  // a missing function returns AX unchanged
}

TEST(MouseDriver, PressCountsAreConsumedByTheirQuery) {
    MouseDriver mouse;
    mouse.MoveTo(16, 72);
    mouse.Press(0);
    mouse.Press(0);
    mouse.Press(1);
    const MouseRegisters left = Call(mouse, 5, 0);
    EXPECT_EQ(left.BX, 2);
    EXPECT_EQ(left.DX, 72);  // where the last press happened
    EXPECT_EQ(Call(mouse, 5, 0).BX, 0);
    EXPECT_EQ(Call(mouse, 5, 1).BX, 1);
}

TEST(MouseDriver, VerticalRangeClampsThePointer) {
    MouseDriver mouse;
    Call(mouse, 8, 0, 64, 176);
    mouse.MoveTo(8, 199);
    EXPECT_EQ(Call(mouse, 3).DX, 176);
    Call(mouse, 4, 0, 1, 8);
    EXPECT_EQ(Call(mouse, 3).DX, 64);
    Call(mouse, 4, 0, 7, 96);
    const MouseRegisters position = Call(mouse, 3);
    EXPECT_EQ(position.CX, 7);
    EXPECT_EQ(position.DX, 96);
}

TEST(MouseDriver, ResetForgetsRangeAndPresses) {
    MouseDriver mouse;
    Call(mouse, 8, 0, 64, 176);
    mouse.Press(1);
    Call(mouse, 0x21);
    EXPECT_EQ(Call(mouse, 5, 1).BX, 0);
    mouse.MoveTo(0, 0);
    EXPECT_EQ(Call(mouse, 3).DX, 0);
}

}  // namespace
}  // namespace gandelor::platform
