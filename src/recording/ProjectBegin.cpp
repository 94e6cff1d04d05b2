#include "recording/ProjectBegin.h"

#include <optional>

#include "database/PackedStamp.h"
#include "platform/Platform.h"
#include "recording/ProjectChooser.h"
#include "recording/StampConfirmation.h"
#include "screen/Messages.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

void StampBegin(int project, int slot, int messageRow) {
    const PackedStamp now = ClockStamp(platform::Now());
    Program.Database.setBeginStamp(project, slot, now);
    Program.Database.setState(project, slot, EntryState::Begun);
    FlashMessage(ColourSet::Green, ColourSet::White, 17, messageRow,
                 StampConfirmation(" Projektbeginn:  ", now), 2000, Beep::No);
}

}  // namespace

// Begins an entry in the project's first free slot, unless its last entry is still open
// (a project has at most one) or all its slots are taken, billed ones included.
void ProjectBegin() {
    const std::optional<int> project =
        ChooseProjectOnWorkScreen(ColourSet::Cyan, " Zeiterfassung: Projektbeginn ");
    if (!project) return;
    const int messageRow = ProjectListPlacement().RowBelow + 5;
    if (Program.Database.openEntry(*project) != 0) {
        FlashMessage(ColourSet::Blue, ColourSet::Yellow, 30, messageRow, " Projektende offen ! ",
                     1500, Beep::Yes);
        return;
    }
    const int closed = Program.Database.closedEntryCount(*project);
    if (closed == SlotsUsed) {
        FlashMessage(ColourSet::Blue, ColourSet::Yellow, 29, messageRow, " Projektbereich voll ! ",
                     1500, Beep::Yes);
        return;
    }
    StampBegin(*project, closed + 1, messageRow);
}

}  // namespace gandelor
