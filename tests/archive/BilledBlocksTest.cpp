// Taking the billed blocks apart from the rest, on small records of the cases that matter.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "RandomRecord.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "archive/BilledBlocks.h"

namespace gandelor {
namespace {

using test::RecordBuilder;
using test::StoredEntries;

// A record and what the split should report for it, with one element in Expected for each project
// that has a mark.
struct Fixture {
    std::string Name;
    TimeDatabase Record;
    std::vector<ArchivedProject> Expected;
};

TimeDatabase AllBilled() {
    RecordBuilder builder;
    builder.Projects(1).Rates({80});
    // The month falls back from 12 in slot 11 to 1 in slot 12, so the dates do not ascend. The
    // split has to go by slot and not by date.
    for (int slot = 1; slot <= SlotsUsed; ++slot)
        builder.Billed(1, "1." + std::to_string(slot % 12 + 1) + ".1996 8:00", "9:30", 1);
    return builder.Build();
}

std::vector<Fixture> Fixtures() {
    // Expected gives project number, name, entries archived and entries left. What stands before a
    // project's last mark is archived, billed or not: project 3 of the last record has billed,
    // ended, billed, begun, so three go and the begun one stays. A project without a mark, such as
    // project 2 there, is not listed.
    return {
        {"no mark",
         RecordBuilder()
             .Projects(2)
             .Rates({80})
             .Ended(1, "3.3.1996 8:00", "9:00", 1)
             .Begun(2, "4.3.1996 8:00")
             .Build(),
         {}},
        {"mark on the last entry",
         RecordBuilder()
             .Projects(1)
             .Rates({80, 95})
             .Ended(1, "3.3.1996 8:00", "9:15", 2)
             .Billed(1, "4.3.1996 8:00", "12:40", 1)
             .Build(),
         {{1, "Projekt 1", 2, 0}}},
        {"mark in the middle, a begun entry after it",
         RecordBuilder()
             .Projects(1)
             .Rates({80, 95})
             .Ended(1, "3.3.1996 8:00", "9:15", 2)
             .Billed(1, "4.3.1996 8:00", "12:40", 1)
             .Ended(1, "5.3.1996 7:00", "7:01", 2)
             .Begun(1, "6.3.1996 9:00")
             .Build(),
         {{1, "Projekt 1", 2, 2}}},
        {"all 25 billed", AllBilled(), {{1, "Projekt 1", 25, 0}}},
        {"several projects, marks in each but the second",
         RecordBuilder()
             .Projects(4)
             .Rates({80, 95, 120})
             .Billed(1, "3.3.1996 8:00", "9:00", 1)
             .Billed(1, "3.3.1996 10:00", "11:00", 2)
             .Ended(1, "4.3.1996 8:00", "17:00", 3)
             .Ended(2, "3.3.1996 8:00", "9:00", 1)
             .Billed(3, "1.3.1996 8:00", "2.3.1996 9:00", 3)
             .Ended(3, "5.3.1996 8:00", "9:00", 1)
             .Billed(3, "6.3.1996 8:00", "9:00", 2)
             .Begun(3, "7.3.1996 8:00")
             .Billed(4, "3.3.1996 22:00", "4.3.1996 2:00", 1)
             .Build(),
         {{1, "Projekt 1", 2, 1}, {3, "Projekt 3", 3, 1}, {4, "Projekt 4", 1, 0}}},
    };
}

// Entries hold only the number of a rate, so the archive's report gives the same wages only if the
// rates are copied along with the entries.
bool SameMasterData(const TimeDatabase& a, const TimeDatabase& b) {
    for (int p = 1; p <= ProjectCount; ++p)
        if (a.name(p) != b.name(p)) return false;
    for (int k = 1; k <= RatePlaces; ++k)
        if (a.rate(k) != b.rate(k)) return false;
    return a.PrinterFlag == b.PrinterFlag;
}

// The slots from `from` to `to` read as in a new file.
bool Fresh(const TimeDatabase& record, int p, int from, int to = SlotsUsed) {
    // Where from lies beyond to, nothing is checked and the result is true. That happens with all
    // 25 slots archived, where from is 26.
    for (int slot = from; slot <= to; ++slot)
        if (record.state(p, slot) != EntryState::Free || record.beginStamp(p, slot) != 0 ||
            record.endStamp(p, slot) != 0 || record.rateNumber(p, slot) != 0)
            return false;
    return true;
}

// The fixtures above, and random records of every shape: stale bytes behind the entries, data in
// the slots beyond 25, marks anywhere.
std::vector<Fixture> FixturesAndRandomRecords() {
    std::vector<Fixture> fixtures = Fixtures();
    // The fixed seed gives the same sequence each time, so a failure can be found again by its run
    // number.
    std::mt19937 random(1996);
    for (int run = 1; run <= 200; ++run) {
        const TimeDatabase record = test::RandomRecord(random);
        // Expected comes from the split itself here, so comparing Projects carries weight only for
        // the hand-made fixtures. Random records are judged by their entries and reports.
        fixtures.push_back(
            {"random record " + std::to_string(run), record, SplitBilledBlocks(record).Projects});
    }
    return fixtures;
}

// Nothing outside entry slots 1..25 changes.
bool SameBeyondSlot25(const TimeDatabase& a, const TimeDatabase& b) {
    // Slots 1 to 25 are blanked alike in both copies, so comparing the whole records shows only
    // differences outside them. The arguments themselves stay untouched.
    TimeDatabase left = a;
    TimeDatabase right = b;
    for (TimeDatabase* record : {&left, &right})
        for (int p = 1; p <= ProjectCount; ++p)
            for (int slot = 1; slot <= SlotsUsed; ++slot) {
                record->setState(p, slot, EntryState::Free);
                record->setBeginStamp(p, slot, 0);
                record->setEndStamp(p, slot, 0);
                record->setRateNumber(p, slot, 0);
            }
    return test::SameRecord(left, right);
}

TEST(BilledBlocksTest, BilledEntriesGoFromSlot1AndTheRestMovesDownUnchanged) {
    for (const Fixture& fixture : FixturesAndRandomRecords()) {
        SCOPED_TRACE(fixture.Name);
        const TimeDatabase& before = fixture.Record;
        const BilledBlocks split = SplitBilledBlocks(before);
        EXPECT_EQ(split.Projects, fixture.Expected);

        for (int p = 1; p <= ProjectCount; ++p) {
            auto archived = StoredEntries(split.Archive, p);
            const auto remaining = StoredEntries(split.Remaining, p);
            const auto entries = StoredEntries(before, p);
            // Only billed blocks go: the archive ends on a mark, the rest holds none.
            if (!archived.empty()) {
                EXPECT_EQ(std::get<0>(archived.back()), EntryState::Billed) << p;
            }
            for (const auto& entry : remaining)
                EXPECT_NE(std::get<0>(entry), EntryState::Billed) << p;
            // The archive's unused slots and the freed ones read as in a new file; stale bytes
            // behind the entries stay as they were.
            EXPECT_TRUE(Fresh(split.Archive, p, static_cast<int>(archived.size()) + 1)) << p;
            if (!archived.empty()) {
                // The freed slots lie between the new count and the old one: with four entries
                // before and two left, these are slots 3 and 4.
                EXPECT_TRUE(Fresh(split.Remaining, p, static_cast<int>(remaining.size()) + 1,
                                  static_cast<int>(entries.size())))
                    << p;
            }
            archived.insert(archived.end(), remaining.begin(), remaining.end());
            // The archive followed by the rest must be the old list, so no entry is lost, doubled
            // or reordered, and states, stamps and rate numbers are unchanged.
            EXPECT_EQ(archived, entries) << p;
        }
        EXPECT_TRUE(SameMasterData(split.Archive, before));
        EXPECT_TRUE(SameBeyondSlot25(split.Remaining, before));
        if (fixture.Expected.empty()) {
            // Without a mark even the slots in use must stay in place, which the check beyond slot
            // 25 would not show.
            EXPECT_TRUE(test::SameRecord(split.Remaining, before));
        }
    }
}

TEST(BilledBlocksTest, TheReportBeforeIsTheArchivesReportFollowedByTheDataFiles) {
    for (const Fixture& fixture : FixturesAndRandomRecords()) {
        SCOPED_TRACE(fixture.Name);
        const BilledBlocks split = SplitBilledBlocks(fixture.Record);
        for (int p = 1; p <= ProjectCount; ++p) {
            // The lines carry running values such as TimeSum and BlockBalance. Joined, they match
            // the old report only if the values after a mark do not depend on the entries before
            // it, which is what allows a billed block to be taken out without altering later
            // figures.
            auto joined = test::ReportLines(split.Archive, p);
            const auto rest = test::ReportLines(split.Remaining, p);
            joined.insert(joined.end(), rest.begin(), rest.end());
            EXPECT_EQ(joined, test::ReportLines(fixture.Record, p)) << p;
            // The archive ends on a mark in each project, so the balance still open has to come
            // from the remaining entries alone.
            EXPECT_EQ(ComputeReport(split.Remaining, p, {}).FinalBalance,
                      ComputeReport(fixture.Record, p, {}).FinalBalance)
                << p;
            // The begin of a running entry must survive the split, so that the entry can still be
            // ended in the data file afterwards.
            EXPECT_EQ(ComputeReport(split.Remaining, p, {}).OpenBegin,
                      ComputeReport(fixture.Record, p, {}).OpenBegin)
                << p;
        }
    }
}

}  // namespace
}  // namespace gandelor
