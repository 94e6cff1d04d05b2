/*
 * Passes colours and positioned text on to the platform layer, converting each ColourSet value to
 * the byte the platform takes.
 */
#include "screen/Colours.h"

#include "platform/Platform.h"

namespace gandelor {

void SetTextColour(ColourSet colour) {
    platform::SetTextColour(static_cast<std::uint8_t>(colour));
}

void SetBackground(ColourSet colour) {
    platform::SetBackground(static_cast<std::uint8_t>(colour));
}

void SetColours(ColourSet background, ColourSet text) {
    SetBackground(background);
    SetTextColour(text);
}

// Leaves the cursor where the write ended; callers that then wait use ParkCursor.
void WriteAt(int column, int row, std::string_view text) {
    platform::GotoXY(column, row);
    platform::Write(text);
}

void ParkCursor() {
    platform::GotoXY(1, 7);
}

}  // namespace gandelor
