/*
 * Sets up a command's screen by clearing it, drawing the window and then writing the title.
 */
#include "screen/WorkScreen.h"

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "screen/Window.h"

namespace gandelor {

void OpenWorkWindow(ColourSet frame) {
    platform::ClearScreen();
    SetTextColour(frame);
    // Restores the standard geometry first, since OpenWindow draws whatever Program.Window holds.
    Program.Window = WindowGeometry{};
    OpenWindow();
}

void OpenWorkScreen(ColourSet frame, std::string_view title) {
    OpenWorkWindow(frame);
    SetColours(ColourSet::White, ColourSet::Black);
    CentreTitle(title);
}

}  // namespace gandelor
