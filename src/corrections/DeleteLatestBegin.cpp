/*
 * Takes back the begin of a project's latest entry and tells the user what came of it.
 * ChangeLatestEntry makes the change and hands back the state it found, and that earlier state
 * picks the message.
 */
#include "corrections/DeleteLatestBegin.h"

#include <optional>
#include <string>

#include "corrections/CorrectionMessages.h"
#include "corrections/LatestEntry.h"
#include "state/ProgramState.h"

namespace gandelor {

// Only the state goes: the begin stamp stays until the next begin overwrites it.
void DeleteLatestBegin() {
    const std::optional<LatestEntry> latest = ChangeLatestEntry(
        ColourSet::LightMagenta, " Projektbeginn l\x94schen ",
        [](EntryState state) { return state == EntryState::Begun; }, EntryState::Free);
    if (!latest) return;
    switch (latest->Before) {
        case EntryState::Begun:
            // The slot is already free here, but its begin stamp is still in the record and can be
            // named.
            ShowDeleted(ColourSet::Magenta, 22, "Projektbeginn",
                        Program.Database.beginStamp(latest->Project, latest->Slot));
            break;
        case EntryState::Ended:
        case EntryState::Billed:
            ShowDeleteEndFirst();
            break;
        default:
            break;
    }
}

void ShowDeleteEndFirst() {
    // The literal is split after \x84 because the c of "chst" is a hex digit and would be read as
    // part of the escape.
    FlashInClearedWindow(ColourSet::Blue, ColourSet::Yellow, 25,
                         " Zun\x84"
                         "chst das Projektende l\x94schen ! ",
                         2000, Beep::Yes);
}

}  // namespace gandelor
