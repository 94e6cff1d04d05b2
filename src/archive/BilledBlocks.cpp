/*
 * Splits a record in one pass over the projects: the entries up to a project's last billing mark
 * are copied into an empty record, while the later ones slide down inside a full copy, whose
 * vacated top slots are then cleared. The source record is only read, so the order of the copies
 * cannot spoil an entry. A project without a mark keeps its entries through the initial copy.
 */
#include "archive/BilledBlocks.h"

namespace gandelor {

namespace {

void CopyEntry(const TimeDatabase& from, int p, int fromSlot, TimeDatabase& to, int toSlot) {
    to.setState(p, toSlot, from.state(p, fromSlot));
    to.setBeginStamp(p, toSlot, from.beginStamp(p, fromSlot));
    to.setEndStamp(p, toSlot, from.endStamp(p, fromSlot));
    to.setRateNumber(p, toSlot, from.rateNumber(p, fromSlot));
}

void FreeSlot(TimeDatabase& record, int p, int slot) {
    record.setState(p, slot, EntryState::Free);
    record.setBeginStamp(p, slot, 0);
    record.setEndStamp(p, slot, 0);
    record.setRateNumber(p, slot, 0);
}

}  // namespace

BilledBlocks SplitBilledBlocks(const TimeDatabase& record) {
    BilledBlocks split{.Archive = {}, .Remaining = record, .Projects = {}};
    split.Archive.ProjectNames = record.ProjectNames;
    split.Archive.Rates = record.Rates;
    split.Archive.PrinterFlag = record.PrinterFlag;
    for (int p = 1; p <= ProjectCount; ++p) {
        const int entries = record.entryCount(p);
        const int billed = record.lastBillingMark(p);
        if (billed == 0) continue;
        for (int slot = 1; slot <= billed; ++slot) CopyEntry(record, p, slot, split.Archive, slot);
        // With 5 entries and 3 billed, slots 4 and 5 move to 1 and 2; the next loop then frees
        // slots 3 to 5.
        for (int slot = billed + 1; slot <= entries; ++slot)
            CopyEntry(record, p, slot, split.Remaining, slot - billed);
        for (int slot = entries - billed + 1; slot <= entries; ++slot)
            FreeSlot(split.Remaining, p, slot);
        split.Projects.push_back({p, std::string(record.name(p)), billed, entries - billed});
    }
    return split;
}

}  // namespace gandelor
