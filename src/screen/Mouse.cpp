/*
 * Wraps the mouse driver's register calls in functions that speak of rows and buttons. Each
 * operation goes through Call, which fills the four registers and returns what the driver left in
 * them. MousePresent alone asks no driver and reads the button count held in Program.
 */
#include "screen/Mouse.h"

#include "platform/MouseDriver.h"
#include "platform/Platform.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

constexpr int UnitsPerRow = 8;
constexpr int ScreenHeightUnits = 200;  // 25 rows

platform::MouseRegisters Call(platform::MouseFunction function, int bx = 0, int cx = 0,
                              int dx = 0) {
    return platform::CallMouseDriver(
        {static_cast<std::uint16_t>(function), static_cast<std::uint16_t>(bx),
         static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(dx)});
}

}  // namespace

std::int16_t MouseReset() {
    const platform::MouseRegisters out = Call(platform::MouseFunction::Reset);
    // AX stays 0 when no driver answers, and BX then counts for nothing.
    return out.AX == 0 ? 0 : static_cast<std::int16_t>(out.BX);
}

std::int16_t MouseSoftReset() {
    const platform::MouseRegisters out = Call(platform::MouseFunction::SoftwareReset);
    // An AX that still holds the function number means the driver did not know the function.
    return out.AX == static_cast<std::uint16_t>(platform::MouseFunction::SoftwareReset)
               ? 0
               : static_cast<std::int16_t>(out.BX);
}

int MouseRow() {
    // Rows count from 0 here: units 24 to 31 are row 3.
    return Call(platform::MouseFunction::GetPosition).DX / UnitsPerRow;
}

void MouseSetPosition(int x, int row) {
    Call(platform::MouseFunction::SetPosition, 0, x, row * UnitsPerRow);
}

int MouseButtonPresses(MouseButton button) {
    return Call(platform::MouseFunction::ButtonPresses, static_cast<int>(button)).BX;
}

void MouseRowRange(int first, int last) {
    // Rows 2 to 5 give units 16 to 40, of which only unit 40 belongs to row 5.
    Call(platform::MouseFunction::VerticalRange, 0, first * UnitsPerRow, last * UnitsPerRow);
}

void MouseWholeScreen() {
    Call(platform::MouseFunction::VerticalRange, 0, 0, ScreenHeightUnits - 1);
}

void MouseForgetPresses() {
    // The counts are dropped on purpose; asking is what resets them.
    MouseButtonPresses(MouseButton::Left);
    MouseButtonPresses(MouseButton::Right);
}

bool MousePresent() {
    return Program.MouseButtons > 0;
}

}  // namespace gandelor
