/*
 * Reduces a record to lists that compare with ==, without slot or entry numbers, so that the lists
 * of two records can be joined and set against the list of the undivided one.
 */
#include "ArchiveFixture.h"

namespace gandelor::test {

namespace {
bool SameMoment(const StampParts& a, const StampParts& b) {
    return std::tie(a.Year, a.Month, a.Day, a.Hour, a.Minute, a.Second) ==
           std::tie(b.Year, b.Month, b.Day, b.Hour, b.Minute, b.Second);
}
}  // namespace

std::vector<StoredEntry> StoredEntries(const TimeDatabase& record, int p) {
    std::vector<StoredEntry> entries;
    // Slots count from 1 and the count is itself the last slot to read, hence <=. A project
    // without entries gives an empty list.
    for (int slot = 1; slot <= record.entryCount(p); ++slot)
        entries.emplace_back(record.state(p, slot), record.beginStamp(p, slot),
                             record.endStamp(p, slot), record.rateNumber(p, slot));
    return entries;
}

bool ReportLine::operator==(const ReportLine& other) const {
    return SameMoment(Begin, other.Begin) && SameMoment(End, other.End) &&
           Duration == other.Duration && TimeSum == other.TimeSum && Rate == other.Rate &&
           Wage == other.Wage && BlockBalance == other.BlockBalance;
}

std::vector<ReportLine> ReportLines(const TimeDatabase& record, int p) {
    std::vector<ReportLine> lines;
    for (const ReportEntry& entry : ComputeReport(record, p, {}).Entries)
        lines.push_back({entry.Begin, entry.End, entry.Duration, entry.TimeSum, entry.Rate,
                         entry.Wage, entry.BlockBalance});
    return lines;
}

}  // namespace gandelor::test
