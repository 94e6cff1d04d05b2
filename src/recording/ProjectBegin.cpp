/*
 * Starts a new time entry for a project the user picks and reports the outcome under the list. The
 * clock is read once, after the choice, and that one stamp is both recorded and shown. StampBegin
 * decides inside ChangeRecord, on the record passed to it, and its result selects the message.
 */
#include "recording/ProjectBegin.h"

#include <optional>

#include "database/PackedStamp.h"
#include "platform/Platform.h"
#include "recording/ProjectChooser.h"
#include "recording/StampConfirmation.h"
#include "screen/Messages.h"
#include "state/ProgramState.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

// Only Stamped means that the record was altered; the other two are returned before the first
// write.
enum class Begin { Stamped, EndOpen, AreaFull };

// Begins an entry in the project's first free slot, unless its last entry is still open (a
// project has at most one) or all its slots are taken, billed ones included.
Begin StampBegin(TimeDatabase& record, int project, PackedStamp now) {
    if (record.openEntry(project) != 0) return Begin::EndOpen;
    // Closed entries fill the slots from 1 on, so with no entry open the next slot is free: 4
    // closed entries put the new one in slot 5.
    const int closed = record.closedEntryCount(project);
    if (closed == SlotsUsed) return Begin::AreaFull;
    record.setBeginStamp(project, closed + 1, now);
    record.setState(project, closed + 1, EntryState::Begun);
    return Begin::Stamped;
}

}  // namespace

void ProjectBegin() {
    const std::optional<int> project =
        ChooseProjectOnWorkScreen(ColourSet::Cyan, " Zeiterfassung: Projektbeginn ");
    if (!project) return;
    // With 4 projects the list ends on row 6, RowBelow is 7 and the message stands on row 12.
    const int messageRow = ProjectListPlacement().RowBelow + 5;
    const PackedStamp now = ClockStamp(platform::Now());
    switch (ChangeRecord(
        [p = *project, now](TimeDatabase& record) { return StampBegin(record, p, now); })) {
        case Begin::Stamped:
            FlashMessage(ColourSet::Green, ColourSet::White, 17, messageRow,
                         StampConfirmation(" Projektbeginn:  ", now), 2000, Beep::No);
            break;
        case Begin::EndOpen:
            FlashMessage(ColourSet::Blue, ColourSet::Yellow, 30, messageRow,
                         " Projektende offen ! ", 1500, Beep::Yes);
            break;
        case Begin::AreaFull:
            FlashMessage(ColourSet::Blue, ColourSet::Yellow, 29, messageRow,
                         " Projektbereich voll ! ", 1500, Beep::Yes);
            break;
    }
}

}  // namespace gandelor
