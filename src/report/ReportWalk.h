#pragma once
// The walk over a project's entries that both report outputs share: every counted entry with its
// computed values in slot order, the balance at the end of each billing block, and whether the
// walk stopped at an open begin.

#include <optional>
#include <vector>

#include "database/PackedStamp.h"
#include "database/TimeDatabase.h"
#include "report/ReportArithmetic.h"
#include "settings/Settings.h"

namespace gandelor {

struct ReportEntry {
    int Slot = 0;  // 1..25, also the entry's number in the report
    StampParts Begin;
    StampParts End;
    int BeginOffset = 0;  // minutes east of UTC, as the duration reads the stamps
    int EndOffset = 0;
    HoursMinutes RealDuration;  // the time that really passed
    HoursMinutes Duration;      // the time billed for it
    HoursMinutes TimeSum;       // of the block so far, this entry included
    int RateNumber = 0;
    int Rate = 0;  // whole DM per hour, as the rate list holds it now
    Pfennig Wage = 0;
    // Set on an entry with a billing mark: the balance of the block it closes. The next entry
    // starts its block from zero.
    std::optional<Pfennig> BlockBalance;
};

struct Report {
    std::vector<ReportEntry> Entries;  // the counted entries, slots 1..Entries.size()
    bool OpenBegin = false;            // the walk stopped at a begun slot
    Pfennig FinalBalance = 0;          // of the entries after the last billing mark
};

// Slots from 1 up to the first free or begun slot, at most 25; ended and billed entries alike,
// each billed by the project's rule.
Report ComputeReport(const TimeDatabase& database, int project, const RoundingRule& rule);

}  // namespace gandelor
