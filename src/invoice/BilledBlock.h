#pragma once
// A project's billing blocks as the report walk closes them: the entries up to and including each
// billing mark, with the balance the mark closes.

#include <vector>

#include "report/ReportWalk.h"

namespace gandelor {

struct BilledBlock {
    int Number = 0;  // counted from 1 in the report's order
    std::vector<ReportEntry> Entries;
    Pfennig Balance = 0;
};

// The billed blocks in the report's order; the entries after the last mark are in none.
std::vector<BilledBlock> BilledBlocksOf(const Report& report);

}  // namespace gandelor
