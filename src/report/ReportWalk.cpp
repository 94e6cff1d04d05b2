/*
 * Walks a project's closed entries in slot order and collects everything the outputs print. Each
 * entry passes from its stamps to the real duration, the billed duration and the wage, and then
 * into running totals. A billing mark closes the block: its balance is kept on that entry and the
 * totals start again. What remains in the totals after the loop is the final balance.
 */
#include "report/ReportWalk.h"

namespace gandelor {
namespace {

// A rate number outside the record's rate places finds no rate.
int RateOf(const TimeDatabase& database, int rateNumber) {
    // Rate 0 makes the wage 0, yet the entry's time still counts in the time sum.
    return rateNumber >= 1 && rateNumber <= RatePlaces ? database.rate(rateNumber) : 0;
}

}  // namespace

Report ComputeReport(const TimeDatabase& database, int project, const RoundingRule& rule) {
    Report report;
    RunningTotals totals;
    // One reader serves the whole walk, so that entries close in time are cheap to read.
    ClockReader clock;
    const int closed = database.closedEntryCount(project);
    for (int slot = 1; slot <= closed; ++slot) {
        const EntryState state = database.state(project, slot);
        const PackedStamp begin = database.beginStamp(project, slot);
        const PackedStamp end = database.endStamp(project, slot);
        const EntryTimes times = TimeEntry(begin, end, clock);
        const HoursMinutes duration = BilledDuration(times.Duration, rule);
        const int rateNumber = database.rateNumber(project, slot);
        const int rate = RateOf(database, rateNumber);
        const Pfennig wage = EntryWage(duration, rate);
        // Added before the entry is stored, so its TimeSum and BlockBalance include it.
        totals.Add(duration, wage);
        const bool billed = state == EntryState::Billed;
        report.Entries.push_back(
            {.Slot = slot,
             .Begin = UnpackStamp(begin),
             .End = UnpackStamp(end),
             .BeginOffset = times.BeginOffset,
             .EndOffset = times.EndOffset,
             .RealDuration = times.Duration,
             .Duration = duration,
             .TimeSum = totals.TimeSum,
             .RateNumber = rateNumber,
             .Rate = rate,
             .Wage = wage,
             .BlockBalance = billed ? std::optional(totals.Balance) : std::nullopt});
        // Reset only after the entry has copied the totals. Billed durations of 0:50 and 0:20, the
        // second marked billed, show sums of 0:50 and 1:10; the next entry starts from 0:00.
        if (billed) totals.Reset();
    }
    report.OpenBegin = database.openEntry(project) != 0;
    report.FinalBalance = totals.Balance;
    return report;
}

}  // namespace gandelor
