/*
 * Checks the exported entries in three ways. On random records the figures must equal those
 * ComputeReport gives for the same project, and a record cut in two at its billing marks must
 * export as the uncut one does. Small records built by hand pin down the numbering over several
 * files, the choice of open entries and an end before its begin. The random tests share
 * RandomRecord or the harness's generator, run from fixed seeds and stop at the first failing run,
 * so that the output shows one record only.
 */
#include "export/ExportEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "RandomRecord.h"
#include "RandomRounding.h"
#include "RecordBuilder.h"
#include "report/ReportWalk.h"

namespace gandelor {
namespace {

using test::RecordBuilder;

// A record as use leaves it: projects with runs of ended entries, billing marks among them,
// perhaps an open begin last, rates of any amount, stamps anywhere in 1980..2043, also ends
// before their begins.
TimeDatabase RandomRecord(std::mt19937& random) {
    // Both bounds can be drawn: pick(0, 9) has ten outcomes.
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    TimeDatabase record{};
    const int projects = pick(0, ProjectCount);
    for (int p = 1; p <= projects; ++p)
        record.setName(p, std::string("P").append(std::to_string(p)));
    const int rates = pick(0, RateListLength);
    for (int k = 1; k <= rates; ++k) record.setRate(k, static_cast<std::uint16_t>(pick(1, 65535)));
    // Slots are filled for all projects, also those past the named ones. ExpectReportFigures
    // relies on this: it demands that nothing is exported for a project beyond the list.
    for (int p = 1; p <= ProjectCount; ++p) {
        const int entries = pick(0, SlotsUsed);
        for (int i = 1; i <= entries; ++i) {
            const auto stamp = [&] {
                // Days stop at 28 so that any month drawn has the day.
                return PackStamp({.Year = pick(1980, 2043),
                                  .Month = pick(1, 12),
                                  .Day = pick(1, 28),
                                  .Hour = pick(0, 23),
                                  .Minute = pick(0, 59),
                                  .Second = pick(0, 59)});
            };
            const PackedStamp begin = stamp();
            // Mostly short entries a few hours after their begins; now and then any stamp.
            const PackedStamp end = pick(0, 9) == 0 ? stamp() : begin + (pick(0, 20) << 11);
            const bool last = i == entries;
            const int kind = pick(0, 9);
            // Kind 0 makes an open begin in the last slot only, once in ten; in an earlier slot it
            // makes a billing mark like kinds 1 and 2. So a begun entry never has another entry
            // after it.
            record.setState(p, i,
                            last && kind == 0 ? EntryState::Begun
                            : kind < 3        ? EntryState::Billed
                                              : EntryState::Ended);
            record.setBeginStamp(p, i, begin);
            record.setEndStamp(p, i, end);
            record.setRateNumber(p, i, static_cast<std::uint8_t>(pick(1, RateListLength)));
        }
    }
    return record;
}

// A billed time in whole steps of the rule, on the side of the real time that its mode rounds to.
void ExpectBilledInSteps(HoursMinutes real, HoursMinutes billedTime, const RoundingRule& rule) {
    // For example 140 minutes billed as 150 under steps of 15, rounded up: 150 is ten whole steps,
    // 10 minutes off is less than a step, and 150 is not below 140. With a step of 1 the distance
    // must be 0, so the time stays exact.
    const int minutes = MinutesOf(real);
    const int billed = MinutesOf(billedTime);
    const int step = rule.StepMinutes;
    EXPECT_EQ(billed % step, 0) << billed << " in steps of " << step;
    EXPECT_LT(std::abs(billed - minutes), step) << minutes << " billed as " << billed;
    switch (rule.Mode) {
        case RoundingMode::Up:
            EXPECT_GE(billed, minutes);
            break;
        case RoundingMode::Down:
            EXPECT_LE(billed, minutes);
            break;
        case RoundingMode::HalfUp:
            EXPECT_LE(2 * std::abs(billed - minutes), step);
            // Halfway between two steps both neighbours pass the distance check: 3 minutes in
            // steps of 6 are as far from 0 as from 6. Only the upper one is right.
            if (2 * std::abs(billed - minutes) == step) {
                EXPECT_GT(billed, minutes) << "half a step rounds up";
            }
            break;
    }
}

// Every figure of the export against the report's own walk of the same file.
void ExpectReportFigures(const TimeDatabase& record, const std::vector<ExportEntry>& exported,
                         const Settings& settings = {}) {
    // Entries keep their exported order within a project, which the comparison by index below
    // needs.
    std::map<int, std::vector<ExportEntry>> byProject;
    for (const ExportEntry& e : exported) byProject[e.Project].push_back(e);
    for (int p = 1; p <= ProjectCount; ++p) {
        SCOPED_TRACE("project " + std::to_string(p));
        // A project past the list has no report. The empty one stands for it, so that its entry
        // count must come out as 0.
        const Report report = p <= record.projectListLength()
                                  ? ComputeReport(record, p, settings.RoundingFor(p))
                                  : Report{};
        const std::vector<ExportEntry>& entries = byProject[p];
        // The report keeps an open begin apart from its entries, while the export appends it as
        // one more. The check must be fatal, since the loop indexes entries by the report's size.
        ASSERT_EQ(entries.size(), report.Entries.size() + (report.OpenBegin ? 1 : 0));
        std::map<int, Pfennig> wagesOfBlock;
        for (std::size_t i = 0; i < report.Entries.size(); ++i) {
            const ReportEntry& shown = report.Entries[i];
            const ExportEntry& e = entries[i];
            EXPECT_EQ(e.Number, shown.Slot);
            EXPECT_EQ(e.RealDuration, shown.RealDuration);
            EXPECT_EQ(e.Duration, shown.Duration);
            ExpectBilledInSteps(e.RealDuration, e.Duration, settings.RoundingFor(p));
            EXPECT_EQ(e.Wage, EntryWage(e.Duration, e.Rate)) << "the billed time's wage";
            EXPECT_EQ(e.TimeSum, shown.TimeSum);
            EXPECT_EQ(e.Rate, shown.Rate);
            EXPECT_EQ(e.Wage, shown.Wage);
            wagesOfBlock[e.Block] += e.Wage;
            // A balance belongs to the last finished entry of a block. Of three ended entries with
            // a mark on the second, the second carries the block's balance and the third the
            // report's final one; the first must have none.
            const bool closes = shown.BlockBalance || i + 1 == report.Entries.size();
            ASSERT_EQ(e.Balance.has_value(), closes) << "entry " << e.Number;
            if (!closes) continue;
            EXPECT_EQ(*e.Balance, shown.BlockBalance.value_or(report.FinalBalance));
            // Adds the wages up independently of the report, so that a block number given wrongly
            // shows even where the balance itself is right.
            EXPECT_EQ(*e.Balance, wagesOfBlock[e.Block]) << "the block's wages add up to it";
        }
        EXPECT_EQ(report.OpenBegin, !entries.empty() && entries.back().State == EntryState::Begun);
    }
}

TEST(ExportEntries, FiguresAreTheReportsOwnOnRandomRecords) {
    std::mt19937 random(1996);
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TimeDatabase record = RandomRecord(random);
        ExpectReportFigures(record, ExportEntries(std::span(&record, 1), {}, {}));
        if (::testing::Test::HasFailure()) return;
    }
}

// Under any rules, each project's own: every block's balance is the sum of its billed wages.
TEST(ExportEntries, RoundedFiguresAreTheReportsOwnOnRandomRecordsAndRules) {
    std::mt19937 random(2026);
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TimeDatabase record = test::RandomRecord(random);
        const Settings settings = test::RandomRounding(random);
        // The same settings go to the export and to the report; with different rules the two would
        // rightly disagree.
        ExpectReportFigures(record, ExportEntries(std::span(&record, 1), {}, settings), settings);
        if (::testing::Test::HasFailure()) return;
    }
}

// An archive file followed by the data file reads as one history of each project.
TEST(ExportEntries, FilesCountOnFromOneToTheNext) {
    // Project 1 gets numbers 1 to 3 here: entries 1 and 2 form block 1, closed by the mark on 2,
    // and entry 3 is a block of its own. The data file therefore goes on with number 4 and block
    // 3.
    const TimeDatabase archive = RecordBuilder()
                                     .Projects(2)
                                     .Rates({60})
                                     .Ended(1, "4.3.1996 8:00", "9:00", 1)
                                     .Billed(1, "5.3.1996 8:00", "9:00", 1)
                                     .Billed(1, "6.3.1996 8:00", "8:30", 1)
                                     .Build();
    const TimeDatabase data = RecordBuilder()
                                  .Projects(2)
                                  .Rates({60})
                                  .Ended(1, "7.3.1996 8:00", "8:10", 1)
                                  .Begun(1, "8.3.1996 8:00")
                                  .Ended(2, "7.3.1996 8:00", "9:00", 1)
                                  .Build();
    const std::vector<TimeDatabase> files = {archive, data};
    const std::vector<ExportEntry> all = ExportEntries(files, {}, {});
    ASSERT_EQ(all.size(), 6u);
    const std::vector<int> numbers = {all[0].Number, all[3].Number, all[4].Number, all[5].Number};
    EXPECT_EQ(numbers, (std::vector<int>{1, 4, 5, 1}));
    const std::vector<int> blocks = {all[1].Block, all[2].Block, all[3].Block, all[4].Block};
    EXPECT_EQ(blocks, (std::vector<int>{1, 2, 3, 3}));
    // 10 minutes at 60 DM an hour are 10 DM, or 1000 pfennigs. The balance stands on entry 4
    // although the begun entry 5 follows it in the same block.
    EXPECT_EQ(all[3].Balance, 10'00);
    EXPECT_TRUE(all[2].Billed);
    EXPECT_FALSE(all[3].Billed);

    // Leaving out the billed entries must not renumber the others: the first one kept is still
    // number 4, as in the whole history.
    const std::vector<ExportEntry> open =
        ExportEntries(files, {.Projects = {1}, .OpenOnly = true}, {});
    ASSERT_EQ(open.size(), 2u) << "the entries after the last mark, the begun one too";
    EXPECT_EQ(open[0].Number, 4);
    EXPECT_EQ(open[1].State, EntryState::Begun);
    EXPECT_EQ(open[1].Begin.Day, 8);
}

// The record cut as an archive cuts it: per project the entries up to its last billing mark into
// the first file, the rest moved down to slot 1 of the second.
std::vector<TimeDatabase> SplitAtLastMarks(const TimeDatabase& whole) {
    // Both halves start as full copies, so names and rates stay alike in the two files; only the
    // slots are changed below.
    TimeDatabase archived = whole;
    TimeDatabase rest = whole;
    for (int p = 1; p <= ProjectCount; ++p) {
        // 0 means no mark: the archive half then loses all the project's entries and the rest
        // keeps them in place. With marks at 2 and 5 of 7 entries, slots 1 to 5 stay archived and
        // 6 and 7 move to slots 1 and 2.
        int lastMark = 0;
        for (int i = 1; i <= SlotsUsed; ++i)
            if (whole.state(p, i) == EntryState::Billed) lastMark = i;
        for (int i = 1; i <= SlotsUsed; ++i) {
            if (i > lastMark) archived.setState(p, i, EntryState::Free);
            const int from = i + lastMark;
            rest.setState(p, i, from <= SlotsUsed ? whole.state(p, from) : EntryState::Free);
            // Past the last slot there is nothing to copy; the state was set to Free just above,
            // and the old stamps may stay in the slot.
            if (from > SlotsUsed) continue;
            rest.setBeginStamp(p, i, whole.beginStamp(p, from));
            rest.setEndStamp(p, i, whole.endStamp(p, from));
            rest.setRateNumber(p, i, whole.rateNumber(p, from));
        }
    }
    return {archived, rest};
}

TEST(ExportEntries, AnArchivedHistoryExportsAsTheWholeOnRandomRecords) {
    std::mt19937 random(2043);
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TimeDatabase whole = RandomRecord(random);
        const std::vector<ExportEntry> before = ExportEntries(std::span(&whole, 1), {}, {});
        // The cut falls right after a mark, so no block is spread over both files, and numbers,
        // blocks and balances must run on as if there were one.
        const std::vector<ExportEntry> after = ExportEntries(SplitAtLastMarks(whole), {}, {});
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const ExportEntry& a = after[i];
            const ExportEntry& b = before[i];
            EXPECT_EQ(std::tie(a.Project, a.Number, a.State, a.Billed, a.Block, a.Wage, a.Balance),
                      std::tie(b.Project, b.Number, b.State, b.Billed, b.Block, b.Wage, b.Balance))
                << "project " << b.Project << " entry " << b.Number;
            EXPECT_EQ(a.TimeSum, b.TimeSum);
        }
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(ExportEntries, EndBeforeBeginCountsNoTime) {
    // An hour backwards must count as 0 minutes, not as a negative time with a negative wage.
    const TimeDatabase record =
        RecordBuilder().Projects(1).Rates({50}).Ended(1, "5.3.1996 9:00", "8:00", 1).Build();
    const ExportEntry e = ExportEntries(std::span(&record, 1), {}, {}).at(0);
    EXPECT_EQ(MinutesOf(e.Duration), 0);
    EXPECT_EQ(e.Wage, 0);
    EXPECT_EQ(e.End.Hour, 8) << "the stamp itself as it stands";
}

}  // namespace
}  // namespace gandelor
