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

// The range holds the rows a screen acts on: the pointer is reported inside it, but a left
// press counts only where the pointer itself stands inside, a right press (back) anywhere; the
// screen's bottom row is inside the whole-screen range, though the terminal's pointer there is 8
// units beyond it.
TEST(MouseDriver, LeftPressesCountOnlyWithThePointerInsideTheRangeRightPressesAnywhere) {
    const struct {
        int Button, Lowest, Highest, PointerY;
        std::uint16_t Counted;
    } cases[] = {{0, 64, 176, 56, 0},  {0, 64, 176, 64, 1},  {0, 64, 176, 176, 1},
                 {0, 64, 176, 184, 0}, {0, 64, 176, 200, 0}, {0, 0, 199, 200, 1},
                 {1, 64, 176, 56, 1},  {1, 64, 176, 120, 1}, {1, 64, 176, 184, 1},
                 {1, 64, 176, 200, 1}};
    for (const auto& c : cases) {
        MouseDriver mouse;
        Call(mouse, 8, 0, static_cast<std::uint16_t>(c.Lowest),
             static_cast<std::uint16_t>(c.Highest));
        mouse.MoveTo(8, c.PointerY);
        mouse.Press(c.Button);
        EXPECT_EQ(Call(mouse, 5, static_cast<std::uint16_t>(c.Button)).BX, c.Counted)
            << "button " << c.Button << ", " << c.Lowest << ".." << c.Highest << " at "
            << c.PointerY;
    }
}

// The driver's own moves (a new range, a set position) put the pointer inside the range.
TEST(MouseDriver, ThePointerItPlacesStandsInsideTheRange) {
    MouseDriver mouse;
    mouse.MoveTo(8, 16);
    Call(mouse, 8, 0, 64, 176);
    mouse.Press(0);
    Call(mouse, 4, 0, 1, 199);
    mouse.Press(1);
    EXPECT_EQ(Call(mouse, 5, 0).BX, 1);
    EXPECT_EQ(Call(mouse, 5, 1).BX, 1);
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
