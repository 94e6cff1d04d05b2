#include "screen/Mouse.h"

#include "platform/Platform.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

enum DriverFunction : std::uint16_t {
    Reset = 0x00,
    GetPosition = 0x03,
    SetPosition = 0x04,
    ButtonPresses = 0x05,
    VerticalRange = 0x08,
    SoftwareReset = 0x21,
};

platform::MouseRegisters Call(DriverFunction function, int bx = 0, int cx = 0, int dx = 0) {
    return platform::CallMouseDriver({function, static_cast<std::uint16_t>(bx),
                                      static_cast<std::uint16_t>(cx),
                                      static_cast<std::uint16_t>(dx)});
}

}  // namespace

std::int16_t MouseReset() {
    const platform::MouseRegisters out = Call(Reset);
    return out.AX == 0 ? 0 : static_cast<std::int16_t>(out.BX);
}

std::int16_t MouseSoftReset() {
    const platform::MouseRegisters out = Call(SoftwareReset);
    return out.AX == SoftwareReset ? 0 : static_cast<std::int16_t>(out.BX);
}

int MouseGetY() {
    return Call(GetPosition).DX;
}

void MouseSetPosition(int x, int y) {
    Call(SetPosition, 0, x, y);
}

int MouseButtonPresses(MouseButton button) {
    return Call(ButtonPresses, static_cast<int>(button)).BX;
}

void MouseVerticalRange(int lowest, int highest) {
    Call(VerticalRange, 0, lowest, highest);
}

bool MousePresent() {
    return Program.MouseButtons > 0;
}

}  // namespace gandelor
