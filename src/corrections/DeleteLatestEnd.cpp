#include "corrections/DeleteLatestEnd.h"

#include <optional>
#include <string>

#include "corrections/CorrectionMessages.h"
#include "corrections/LatestEntry.h"
#include "state/ProgramState.h"

namespace gandelor {

// Only the state goes back to begun: end stamp and rate number stay until the next end.
void DeleteLatestEnd() {
    const std::optional<LatestEntry> latest = ChangeLatestEntry(
        ColourSet::LightBlue, " Projektende l\x94schen ",
        [](EntryState state) { return state == EntryState::Ended || state == EntryState::Billed; },
        EntryState::Begun);
    if (!latest) return;
    switch (latest->Before) {
        case EntryState::Ended:
        case EntryState::Billed:
            ShowDeleted(ColourSet::Blue, 24, "Projektende",
                        Program.Database.endStamp(latest->Project, latest->Slot));
            break;
        case EntryState::Begun:
            // Still open: there is no end to remove, and its end stamp field is stale.
            FlashInClearedWindow(ColourSet::Blue, ColourSet::Yellow, 10,
                                 " K e i n    P r o j e k t e n d e    e i n g e t r a g e n  ! ",
                                 1500, Beep::Yes);
            break;
        default:
            break;
    }
}

}  // namespace gandelor
