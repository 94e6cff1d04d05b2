#include "archive/BilledBlocks.h"

namespace gandelor {

namespace {

// Slots from 1 up to the first free one, 25 when none is free.
int EntriesOf(const TimeDatabase& record, int p) {
    int count = 0;
    while (count < SlotsUsed && record.state(p, count + 1) != EntryState::Free) ++count;
    return count;
}

int LastBillingMark(const TimeDatabase& record, int p, int entries) {
    for (int slot = entries; slot >= 1; --slot)
        if (record.state(p, slot) == EntryState::Billed) return slot;
    return 0;
}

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
        const int entries = EntriesOf(record, p);
        const int billed = LastBillingMark(record, p, entries);
        if (billed == 0) continue;
        for (int slot = 1; slot <= billed; ++slot) CopyEntry(record, p, slot, split.Archive, slot);
        for (int slot = billed + 1; slot <= entries; ++slot)
            CopyEntry(record, p, slot, split.Remaining, slot - billed);
        for (int slot = entries - billed + 1; slot <= entries; ++slot)
            FreeSlot(split.Remaining, p, slot);
        split.Projects.push_back({p, std::string(record.name(p)), billed, entries - billed});
    }
    return split;
}

}  // namespace gandelor
