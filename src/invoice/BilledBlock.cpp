/*
 * Cuts a report's entries into numbered blocks, closing one at each entry that carries a block
 * balance.
 */
#include "invoice/BilledBlock.h"

namespace gandelor {

std::vector<BilledBlock> BilledBlocksOf(const Report& report) {
    std::vector<BilledBlock> blocks;
    BilledBlock open;
    for (const ReportEntry& entry : report.Entries) {
        open.Entries.push_back(entry);
        if (!entry.BlockBalance) continue;
        open.Number = static_cast<int>(blocks.size()) + 1;
        open.Balance = *entry.BlockBalance;
        blocks.push_back(std::move(open));
        // A moved-from block has no promised content, so the next one starts from a fresh value.
        open = {};
    }
    return blocks;
}

}  // namespace gandelor
