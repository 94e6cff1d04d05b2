#include "corrections/DeleteLatestBegin.h"

#include <string>

#include "corrections/CorrectionMessages.h"
#include "corrections/EntryCount.h"
#include "recording/ProjectChooser.h"
#include "screen/StampDateText.h"
#include "screen/WorkScreen.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

// Only the state goes: the begin stamp stays until the next begin overwrites it.
void FreeSlot(int project, int slot) {
    Program.Database.setState(project, slot, EntryState::Free);
    FlashInClearedWindow(ColourSet::Magenta, ColourSet::White, 22,
                         " Projektbeginn " +
                             StampDateText(Program.Database.beginStamp(project, slot)) +
                             " gel\x94scht ! ",
                         2000, Beep::No);
}

}  // namespace

void DeleteLatestBegin() {
    OpenWorkScreen(ColourSet::LightMagenta, " Projektbeginn l\x94schen ");
    ProjectChooser();
    if (Program.AbortFlag > 0) return;
    const int project = Program.ChosenProject;
    const int latest = EntryCount(project);
    if (latest == 0) {
        ShowNoEntries();
        return;
    }
    switch (Program.Database.state(project, latest)) {
        case EntryState::Begun:
            FreeSlot(project, latest);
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
    FlashInClearedWindow(ColourSet::Blue, ColourSet::Yellow, 25,
                         " Zun\x84"
                         "chst das Projektende l\x94schen ! ",
                         2000, Beep::Yes);
}

}  // namespace gandelor
