/*
 * Shows short notices at fixed or given positions, with the cursor parked while they stand.
 * FlashMessage blocks for its hold time and leaves the message on the screen.
 */
#include "screen/Messages.h"

#include "platform/Platform.h"
#include "platform/TwoToneBeep.h"
#include "screen/Colours.h"

namespace gandelor {

void FlashMessage(ColourSet background, ColourSet text, int column, int row,
                  std::string_view message, int holdMilliseconds, Beep beep) {
    SetColours(background, text);
    WriteAt(column, row, message);
    ParkCursor();
    // Comes after the text, so the message is already visible when the tone sounds.
    if (beep == Beep::Yes) platform::TwoToneBeep();
    platform::Delay(holdMilliseconds);
    SetBackground(ColourSet::Black);
}

void PleaseWait(ColourSet text) {
    SetTextColour(text);
    WriteAt(29, 12, "B i t t e    w a r t e n  !");
    ParkCursor();
}

}  // namespace gandelor
