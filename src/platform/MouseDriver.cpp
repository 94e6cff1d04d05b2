/*
 * Keeps the state of a mouse driver in memory. Pointer events enter through MoveTo and Press and
 * change the position and the press counts; Call answers register requests from that same state.
 */
#include "platform/MouseDriver.h"

#include <algorithm>
#include <utility>

namespace gandelor::platform {

namespace {
constexpr int ScreenWidthUnits = 640;   // 80 columns of 8 units
constexpr int ScreenHeightUnits = 200;  // 25 rows of 8 units

constexpr std::uint16_t Success = 0xFFFF;
}  // namespace

MouseDriver::MouseDriver(bool installed, std::uint16_t buttons)
    : installed_(installed), buttons_(buttons) {
    ResetState();
}

void MouseDriver::ResetState() {
    x_ = ScreenWidthUnits / 2;
    y_ = ScreenHeightUnits / 2;
    pointerY_ = y_;
    minY_ = 0;
    maxY_ = ScreenHeightUnits - 1;
    presses_ = {};
    lastPress_ = {};
}

MouseRegisters MouseDriver::Call(MouseRegisters in) {
    // Without a driver the interrupt returns the registers as they went in.
    if (!installed_) return in;
    // Registers that a function does not set, and calls with an unknown function number, go back
    // as they came in.
    MouseRegisters out = in;
    switch (static_cast<MouseFunction>(in.AX)) {
        case MouseFunction::Reset:
        case MouseFunction::SoftwareReset:
            ResetState();
            out.AX = Success;
            out.BX = buttons_;
            break;
        case MouseFunction::GetPosition:
            out.BX = 0;
            out.CX = static_cast<std::uint16_t>(x_);
            out.DX = static_cast<std::uint16_t>(y_);
            break;
        case MouseFunction::SetPosition:
            PlacePointer(in.CX, in.DX);
            break;
        case MouseFunction::ButtonPresses:
            if (in.BX < presses_.size()) {
                // The stored press brings its position in CX and DX, and BX takes the count, which
                // starts again at 0. After two presses the first query gives 2, the next 0 with
                // the same position.
                out = lastPress_[in.BX];
                out.BX = std::exchange(presses_[in.BX], 0);
            }
            break;
        case MouseFunction::VerticalRange:
            // The bounds may come in either order; sorting them keeps minY_ <= maxY_, which
            // std::clamp in MoveTo requires. With the pointer at 100, a range of 24 to 79 moves it
            // to 79.
            minY_ = std::min(in.CX, in.DX);
            maxY_ = std::max(in.CX, in.DX);
            PlacePointer(x_, pointerY_);
            break;
        default:
            break;
    }
    return out;
}

void MouseDriver::MoveTo(int x, int y) {
    x_ = std::clamp(x, 0, ScreenWidthUnits - 1);
    pointerY_ = std::clamp(y, 0, ScreenHeightUnits - 1);
    // With the range 24 to 79 and the hand at 150, y_ is 79 while pointerY_ stays 150; Press
    // compares the two to drop a left click.
    y_ = std::clamp(pointerY_, minY_, maxY_);
}

void MouseDriver::PlacePointer(int x, int y) {
    MoveTo(x, y);
    pointerY_ = y_;
}

void MouseDriver::Press(int button) {
    if (button < 0 || button >= static_cast<int>(presses_.size())) return;
    if (button == 0 && pointerY_ != y_) return;  // outside the range: on no row to choose
    const auto index = static_cast<std::size_t>(button);
    ++presses_[index];
    lastPress_[index] =
        MouseRegisters{0, 0, static_cast<std::uint16_t>(x_), static_cast<std::uint16_t>(y_)};
}

}  // namespace gandelor::platform
