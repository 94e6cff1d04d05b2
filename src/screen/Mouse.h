#pragma once
// The mouse driver operations the screens use. The screens speak in screen rows; the driver
// counts 8 vertical units to a row, and only these operations convert. The pointer itself is
// never shown, so its horizontal position, given in driver units, matters to nobody. Button 0 is
// the left, button 1 the right button.

#include <cstdint>

namespace gandelor {

enum class MouseButton : std::uint16_t { Left = 0, Right = 1 };

// The number of buttons, or 0 without a driver.
std::int16_t MouseReset();
// Returns the driver to its defaults; 0 when the driver lacks the function.
std::int16_t MouseSoftReset();
// The row the pointer is on.
int MouseRow();
void MouseSetPosition(int x, int row);
// Presses of the button since its last query; the query resets the count.
int MouseButtonPresses(MouseButton button);
// Keeps the pointer from the top of row `first` to the top of row `last`: a press lower down in
// the last row is beside the range and does not count.
void MouseRowRange(int first, int last);
// Lets the pointer reach every unit of the screen, so that a press anywhere counts.
void MouseWholeScreen();
// A click acts on the screen on which it was made: a screen that begins to read the mouse
// first takes up the presses counted so far, which were made on the screen before it.
void MouseForgetPresses();

// A mouse counts as present when the start-up reset reported buttons.
bool MousePresent();

}  // namespace gandelor
