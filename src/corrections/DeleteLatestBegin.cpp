#include "corrections/DeleteLatestBegin.h"

#include <optional>
#include <string>

#include "corrections/CorrectionMessages.h"
#include "corrections/LatestEntry.h"
#include "screen/DateTimeText.h"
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
    const std::optional<LatestEntry> latest =
        ChooseLatestEntry(ColourSet::LightMagenta, " Projektbeginn l\x94schen ");
    if (!latest) return;
    switch (Program.Database.state(latest->Project, latest->Slot)) {
        case EntryState::Begun:
            FreeSlot(latest->Project, latest->Slot);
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
