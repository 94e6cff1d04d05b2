/*
 * Looks for faults in a record alone (BrokenInvariant) or in the step from one record to the next
 * (ForbiddenChange). Both stop at the first finding, so the order of the checks decides which
 * fault is named.
 */
#include "RecordInvariants.h"

#include <cstring>

namespace gandelor::test {

namespace {

std::string Where(int p, int slot) {
    return "project " + std::to_string(p) + ", slot " + std::to_string(slot);
}

bool IsEnded(EntryState state) {
    return state == EntryState::Ended || state == EntryState::Billed;
}

// Whether the rows hold the same bytes beyond the slots in use.
template <typename Row>
bool SameUnusedSlots(const Row& before, const Row& after) {
    // In bytes, as memcmp wants it: with 25 of 360 slots in use, 335 stamps of 4 bytes make 1340.
    constexpr std::size_t unused = (SlotsPerRow - SlotsUsed) * sizeof(before[0]);
    return std::memcmp(before.data() + SlotsUsed, after.data() + SlotsUsed, unused) == 0;
}

template <typename Table>
std::optional<std::string> ChangeInUnusedSlots(const Table& before, const Table& after,
                                               const char* table) {
    // The message counts rows from 1 and each project has two, so row 3 is the first row of
    // project 2.
    for (std::size_t row = 0; row < before.size(); ++row)
        if (!SameUnusedSlots(before[row], after[row]))
            return std::string(table) + " row " + std::to_string(row + 1) +
                   " changed beyond slot 25";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BrokenInvariant(const TimeDatabase& record) {
    for (int p = 1; p <= ProjectCount; ++p) {
        if (record.ProjectNames[static_cast<std::size_t>(p - 1)].Length > NameLength)
            return "name " + std::to_string(p) + " is longer than 40 characters";
        // Relies on Billed being the highest known state.
        for (int slot = 1; slot <= SlotsUsed; ++slot)
            if (record.state(p, slot) > EntryState::Billed)
                return Where(p, slot) + " has an unknown state";
        const int entries = record.entryCount(p);
        // Every slot behind the counted entries must be free; a full project has none left to
        // check.
        for (int slot = entries + 1; slot <= SlotsUsed; ++slot)
            if (record.state(p, slot) != EntryState::Free)
                return Where(p, slot) + " follows a free slot";
        const int closed = record.closedEntryCount(p);
        // Fewer closed entries than entries means that one is begun, and it must be the last: with
        // 3 entries and 2 closed, openEntry has to give 3.
        if (closed < entries && record.openEntry(p) != entries)
            return Where(p, closed + 1) + " is begun but not the last entry";
    }
    return std::nullopt;
}

std::optional<std::string> ForbiddenChange(const TimeDatabase& before, const TimeDatabase& after) {
    if (auto change = ChangeInUnusedSlots(before.Stamps, after.Stamps, "Stamps")) return change;
    if (auto change = ChangeInUnusedSlots(before.EntryFlags, after.EntryFlags, "EntryFlags"))
        return change;
    for (int k = RateListLength + 1; k <= RatePlaces; ++k)
        if (before.rate(k) != after.rate(k)) return "rate place " + std::to_string(k) + " changed";
    if (before.PrinterFlag != after.PrinterFlag) return std::string("the printer flag changed");

    // The list as it is after the command, so a rate added by the same command counts as valid.
    const int rates = after.rateListLength();
    for (int p = 1; p <= ProjectCount; ++p) {
        for (int slot = 1; slot <= SlotsUsed; ++slot) {
            // Going from begun to ended or billed counts, from ended to billed does not. An entry
            // that was ended before and keeps its rate number is not checked, even when the rate
            // list has become shorter.
            const bool newlyEnded =
                IsEnded(after.state(p, slot)) && !IsEnded(before.state(p, slot));
            const bool rateChanged = after.rateNumber(p, slot) != before.rateNumber(p, slot);
            const int rate = after.rateNumber(p, slot);
            if ((newlyEnded || rateChanged) && (rate < 1 || rate > rates))
                return Where(p, slot) + " got rate number " + std::to_string(rate) + " of " +
                       std::to_string(rates);
        }
    }
    return std::nullopt;
}

}  // namespace gandelor::test
