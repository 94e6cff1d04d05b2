#pragma once
// A Microsoft-compatible mouse driver: answers the interrupt-33h functions the system uses
// (0 reset, 3 position, 4 set position, 5 press counts, 8 vertical range, 21h software reset)
// from pointer events that a back end feeds in. Coordinates are in driver units, 8 per cell.

#include <array>
#include <cstdint>

#include "platform/Platform.h"

namespace gandelor::platform {

// The driver functions, as AX selects them.
enum class MouseFunction : std::uint16_t {
    Reset = 0x00,
    GetPosition = 0x03,
    SetPosition = 0x04,
    ButtonPresses = 0x05,
    VerticalRange = 0x08,
    SoftwareReset = 0x21,
};

class MouseDriver {
  public:
    // A driver with no mouse answers the reset with AX = 0.
    explicit MouseDriver(bool installed = true, std::uint16_t buttons = 2);

    MouseRegisters Call(MouseRegisters in);

    // Events from the pointer source. The pointer can stand outside the vertical range (a
    // terminal's pointer goes where the hand takes it); the driver reports it clamped into the
    // range, and counts a left press only where the pointer itself stands inside: a screen's
    // range holds the rows it acts on, so a click beside them chooses nothing. A right press
    // goes back wherever it is made, needing no aim, and counts anywhere.
    void MoveTo(int x, int y);
    void Press(int button);  // 0 left, 1 right: counted until the next query of that button

    int X() const { return x_; }
    int Y() const { return y_; }

  private:
    void ResetState();
    // The driver itself moves the pointer (set position, a new range): it lands inside.
    void PlacePointer(int x, int y);
    bool installed_;
    std::uint16_t buttons_;
    int x_ = 0;
    int y_ = 0;         // as reported: inside the vertical range
    int pointerY_ = 0;  // where the pointer stands on the screen
    int minY_ = 0;
    int maxY_ = 199;
    std::array<std::uint16_t, 2> presses_{};
    std::array<MouseRegisters, 2> lastPress_{};
};

}  // namespace gandelor::platform
