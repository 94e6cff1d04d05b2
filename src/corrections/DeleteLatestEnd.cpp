#include "corrections/DeleteLatestEnd.h"

#include <optional>
#include <string>

#include "corrections/CorrectionMessages.h"
#include "corrections/LatestEntry.h"
#include "screen/DateTimeText.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

// Only the state goes back to begun: end stamp and rate number stay until the next end.
void ReopenSlot(int project, int slot) {
    Program.Database.setState(project, slot, EntryState::Begun);
    FlashInClearedWindow(ColourSet::Blue, ColourSet::White, 24,
                         " Projektende " + StampDateText(Program.Database.endStamp(project, slot)) +
                             " gel\x94scht ! ",
                         2000, Beep::No);
}

}  // namespace

void DeleteLatestEnd() {
    const std::optional<LatestEntry> latest =
        ChooseLatestEntry(ColourSet::LightBlue, " Projektende l\x94schen ");
    if (!latest) return;
    switch (Program.Database.state(latest->Project, latest->Slot)) {
        case EntryState::Ended:
        case EntryState::Billed:
            ReopenSlot(latest->Project, latest->Slot);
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
