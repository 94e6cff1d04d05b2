/*
 * Lets the user choose a project, then finds, tests and changes its latest entry within one
 * ChangeRecord call, so that all three steps see the same record.
 */
#include "corrections/LatestEntry.h"

#include "corrections/CorrectionMessages.h"
#include "recording/ProjectChooser.h"
#include "state/RecordChange.h"

namespace gandelor {

std::optional<LatestEntry> ChangeLatestEntry(ColourSet frame, std::string_view title,
                                             bool (*changes)(EntryState), EntryState to) {
    const std::optional<int> project = ChooseProjectOnWorkScreen(frame, title);
    if (!project) return std::nullopt;
    const LatestEntry latest = ChangeRecord([p = *project, changes, to](TimeDatabase& record) {
        const int slot = record.entryCount(p);
        // Slots count from 1, so 0 can stand for "no entries"; the refusal is shown once
        // ChangeRecord has returned.
        if (slot == 0) return LatestEntry{p, 0};
        const EntryState before = record.state(p, slot);
        if (changes(before)) record.setState(p, slot, to);
        // The state found is returned even where it was not accepted, so the caller can word its
        // refusal.
        return LatestEntry{p, slot, before};
    });
    if (latest.Slot == 0) {
        ShowNoEntries();
        return std::nullopt;
    }
    return latest;
}

}  // namespace gandelor
