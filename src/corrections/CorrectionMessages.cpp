/*
 * Words the outcome of a correction and puts it on the screen; the message helpers leave clearing
 * and showing to FlashInClearedWindow. Umlauts are written as their code page 437 bytes.
 */
#include "corrections/CorrectionMessages.h"

#include <string>

#include "screen/DateTimeText.h"
#include "screen/Window.h"

namespace gandelor {

void FlashInClearedWindow(ColourSet background, ColourSet text, int column,
                          std::string_view message, int holdMilliseconds, Beep beep) {
    for (int row = 2; row <= 22; ++row) BlankRow(row);
    FlashMessage(background, text, column, 12, message, holdMilliseconds, beep);
}

void ShowNoEntries() {
    FlashInClearedWindow(ColourSet::Blue, ColourSet::Yellow, 25,
                         " K e i n e    E i n t r \x84 g e  ! ", 1500, Beep::Yes);
}

void ShowDeleted(ColourSet background, int column, std::string_view what, PackedStamp stamp) {
    // For "Projektende" this gives " Projektende ", the date of the stamp, then " gelöscht ! ";
    // the time of day is left out.
    std::string message = " ";
    message += what;
    message += ' ';
    message += StampDateText(stamp);
    message += " gel\x94scht ! ";
    FlashInClearedWindow(background, ColourSet::White, column, message, 2000, Beep::No);
}

}  // namespace gandelor
