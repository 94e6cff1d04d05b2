#pragma once
// The mouse driver operations the screens use. The pointer itself is never shown; a screen row
// is the vertical position divided by 8. Button 0 is the left, button 1 the right button.

#include <cstdint>

namespace gandelor {

enum class MouseButton : std::uint16_t { Left = 0, Right = 1 };

// The number of buttons, or 0 without a driver.
std::int16_t MouseReset();
// Returns the driver to its defaults; 0 when the driver lacks the function.
std::int16_t MouseSoftReset();
int MouseGetY();
void MouseSetPosition(int x, int y);
// Presses of the button since its last query; the query resets the count.
int MouseButtonPresses(MouseButton button);
void MouseVerticalRange(int lowest, int highest);
// A click acts on the screen on which it was made: a screen that begins to read the mouse
// first takes up the presses counted so far, which were made on the screen before it.
void MouseForgetPresses();

// A mouse counts as present when the start-up reset reported buttons.
bool MousePresent();

}  // namespace gandelor
