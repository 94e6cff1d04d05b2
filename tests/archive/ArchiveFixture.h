#pragma once
// What the archive tests compare: a project's entries as the record holds them, and its report
// without the entry numbers, which count anew in every file.

#include <tuple>
#include <vector>

#include "database/TimeDatabase.h"
#include "report/ReportWalk.h"

namespace gandelor::test {

using StoredEntry = std::tuple<EntryState, PackedStamp, PackedStamp, int>;

// Slots from 1 up to the first free one.
std::vector<StoredEntry> StoredEntries(const TimeDatabase& record, int p);

// The report's lines as the walk computes them, each without its slot number.
struct ReportLine {
    StampParts Begin;
    StampParts End;
    HoursMinutes Duration;
    HoursMinutes TimeSum;
    int Rate = 0;
    Pfennig Wage = 0;
    std::optional<Pfennig> BlockBalance;
    bool operator==(const ReportLine&) const;
};
std::vector<ReportLine> ReportLines(const TimeDatabase& record, int p);

}  // namespace gandelor::test
