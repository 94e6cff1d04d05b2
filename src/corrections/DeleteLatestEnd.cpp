#include "corrections/DeleteLatestEnd.h"

#include <string>

#include "corrections/CorrectionMessages.h"
#include "corrections/EntryCount.h"
#include "recording/ProjectChooser.h"
#include "screen/StampDateText.h"
#include "screen/WorkScreen.h"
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
    OpenWorkScreen(ColourSet::LightBlue, " Projektende l\x94schen ");
    ProjectChooser();
    if (Program.AbortFlag > 0) return;
    const int project = Program.ChosenProject;
    const int latest = EntryCount(project);
    if (latest == 0) {
        ShowNoEntries();
        return;
    }
    switch (Program.Database.state(project, latest)) {
        case EntryState::Ended:
        case EntryState::Billed:
            ReopenSlot(project, latest);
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
