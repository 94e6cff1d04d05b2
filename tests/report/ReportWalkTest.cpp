/*
 * Checks how ComputeReport walks the slots of one project and turns them into entries, block
 * balances and a final balance. Each test builds its own database, appends entries in slot order,
 * sets their states and compares the figures of the result. The state of a slot steers the walk: a
 * billed entry closes a block, and an open begin or a free slot ends the walk. Rates are looked up
 * in the database during the computation, so they may be changed after the entries are added.
 */
#include "report/ReportWalk.h"

#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "ScopedTimeZone.h"

namespace gandelor {
namespace {

using test::AddBegin;
using test::AddEntry;
using test::Stamp;

constexpr int P = 2;

// An entry of `hours` whole hours on day `day` of March 1996.
int AddHours(TimeDatabase& database, int day, int hours, int rateNumber = 1,
             EntryState state = EntryState::Ended) {
    // The hours are added to 8 and must stay below 16, so that the end is still a valid time on
    // the same day.
    return AddEntry(database, P, Stamp(std::to_string(day) + ".3.1996 8:00"),
                    Stamp(std::to_string(day) + ".3.1996 " + std::to_string(8 + hours) + ":00"),
                    rateNumber, state);
}

TEST(ComputeReport, BillingMarkClosesABlock) {
    TimeDatabase database;
    database.setRate(1, 50);
    AddHours(database, 1, 1);
    AddHours(database, 2, 2);
    AddHours(database, 3, 3, 1, EntryState::Billed);
    AddEntry(database, P, Stamp("4.3.1996 8:00"), Stamp("4.3.1996 8:40"), 1);
    AddEntry(database, P, Stamp("5.3.1996 8:00"), Stamp("5.3.1996 8:20"), 1);

    // The block has 1 + 2 + 3 = 6 hours, 300.00 at rate 50. The two entries after the mark earn
    // 33.33 and 16.67 and make up the final balance.
    const Report report = ComputeReport(database, P, {});
    ASSERT_EQ(report.Entries.size(), 5u);
    const auto& e = report.Entries;
    EXPECT_EQ(e[1].TimeSum, (HoursMinutes{3, 0}));
    // An entry that closes no block has no balance at all, which is different from a balance of
    // zero.
    EXPECT_FALSE(e[1].BlockBalance);
    EXPECT_EQ(e[2].TimeSum, (HoursMinutes{6, 0}));
    EXPECT_EQ(e[2].BlockBalance, 300'00);
    EXPECT_EQ(e[3].TimeSum, (HoursMinutes{0, 40})) << "the next block starts from zero";
    EXPECT_EQ(e[4].TimeSum, (HoursMinutes{1, 0}));
    EXPECT_EQ(e[4].Wage, 16'67);
    EXPECT_FALSE(e[4].BlockBalance);
    EXPECT_EQ(report.FinalBalance, 33'33 + 16'67);
    EXPECT_FALSE(report.OpenBegin);
}

// Each entry is billed on its own: the block's balance is the sum of the billed wages, a third of
// a Pfennig short of the wage its billed time sum would earn.
TEST(ComputeReport, RuleBillsEachEntryAndTheBlockSumsItsWages) {
    TimeDatabase database;
    database.setRate(1, 50);
    AddEntry(database, P, Stamp("1.3.1996 8:00"), Stamp("1.3.1996 8:07"), 1);
    AddEntry(database, P, Stamp("2.3.1996 8:00"), Stamp("2.3.1996 8:07"), 1);
    AddEntry(database, P, Stamp("3.3.1996 8:00"), Stamp("3.3.1996 8:07"), 1, EntryState::Billed);
    AddEntry(database, P, Stamp("4.3.1996 8:00"), Stamp("4.3.1996 8:00"), 1);

    // Seven minutes are billed as ten and earn 8.33. Three of them make 24.99, while the time sum
    // of 0:30 would earn 25.00, so the balance must not be worked out from the time sum.
    const Report report = ComputeReport(database, P, {.StepMinutes = 10, .Mode = RoundingMode::Up});
    ASSERT_EQ(report.Entries.size(), 4u);
    const auto& e = report.Entries;
    EXPECT_EQ(e[0].RealDuration, (HoursMinutes{0, 7}));
    EXPECT_EQ(e[0].Duration, (HoursMinutes{0, 10}));
    EXPECT_EQ(e[0].Wage, 8'33);
    EXPECT_EQ(e[2].TimeSum, (HoursMinutes{0, 30}));
    EXPECT_EQ(e[2].BlockBalance, 24'99);
    EXPECT_EQ(e[3].Duration, (HoursMinutes{0, 0})) << "no time bills no step";
    // The entry after the mark has no duration, so the final balance is zero although the last
    // block is not empty.
    EXPECT_EQ(report.FinalBalance, 0);
}

// The screen, the printer and the exports take the night's real hours, and the wage follows them.
TEST(ComputeReport, NightsOfTheClockChangesWithTheirRealHours) {
    const test::ScopedTimeZone berlin("Europe/Berlin");
    TimeDatabase database;
    database.setRate(1, 50);
    // The clock shows four hours for the first night and three for the second, really five and
    // two. Both ways add up to seven, so the time sum and balance alone would not reveal a
    // mistake; the single durations do.
    AddEntry(database, P, Stamp("24.10.2026 23:30"), Stamp("25.10.2026 3:30"), 1);
    AddEntry(database, P, Stamp("28.3.2027 0:30"), Stamp("28.3.2027 3:30"), 1, EntryState::Billed);

    const Report report = ComputeReport(database, P, {});
    ASSERT_EQ(report.Entries.size(), 2u);
    const auto& e = report.Entries;
    EXPECT_EQ(e[0].Duration, (HoursMinutes{5, 0}));
    EXPECT_EQ(e[0].Wage, 250'00);
    EXPECT_EQ(e[0].BeginOffset, 120);
    EXPECT_EQ(e[0].EndOffset, 60);
    EXPECT_EQ(e[1].Duration, (HoursMinutes{2, 0}));
    EXPECT_EQ(e[1].TimeSum, (HoursMinutes{7, 0}));
    EXPECT_EQ(e[1].BlockBalance, 350'00);
}

TEST(ComputeReport, EntryCarriesItsStampsAndRate) {
    TimeDatabase database;
    database.setRate(1, 50);
    database.setRate(2, 45);
    // The seconds are dropped on both sides, giving 2:20 although 2:19:18 passed, and 140 minutes
    // at 45 earn 105.00.
    AddEntry(database, P, Stamp("9.3.1996 7:30:44"), Stamp("9.3.1996 9:50:02"), 2);

    // The entry is copied because the report it comes from is gone at the end of the statement.
    const ReportEntry entry = ComputeReport(database, P, {}).Entries.at(0);
    EXPECT_EQ(entry.Slot, 1);
    EXPECT_EQ(entry.Begin.Day, 9);
    EXPECT_EQ(entry.Begin.Minute, 30);
    EXPECT_EQ(entry.End.Hour, 9);
    EXPECT_EQ(entry.Duration, (HoursMinutes{2, 20}));
    EXPECT_EQ(entry.RateNumber, 2);
    EXPECT_EQ(entry.Rate, 45);
    EXPECT_EQ(entry.Wage, 105'00);
}

TEST(ComputeReport, StopsAtAnOpenBeginOrAFreeSlot) {
    TimeDatabase database;
    database.setRate(1, 50);
    AddHours(database, 1, 1);
    AddHours(database, 2, 1);
    AddBegin(database, P, Stamp("3.3.1996 8:00"));
    database.setState(P, 5, EntryState::Ended);  // never looked at behind the end of the walk

    Report report = ComputeReport(database, P, {});
    EXPECT_EQ(report.Entries.size(), 2u);
    EXPECT_TRUE(report.OpenBegin);
    EXPECT_EQ(report.FinalBalance, 100'00);

    // The begin stamp stays in the slot and just the state changes, which shows that the state
    // alone decides whether there is an open begin. The walk still does not go on to slot 5.
    database.setState(P, 3, EntryState::Free);
    report = ComputeReport(database, P, {});
    EXPECT_EQ(report.Entries.size(), 2u);
    EXPECT_FALSE(report.OpenBegin);
}

TEST(ComputeReport, EmptyProjectAndFullProject) {
    TimeDatabase database;
    database.setRate(1, 10);
    Report report = ComputeReport(database, P, {});
    EXPECT_TRUE(report.Entries.empty());
    EXPECT_FALSE(report.OpenBegin);
    EXPECT_EQ(report.FinalBalance, 0);

    // With all slots taken there is no free one to stop at, so the walk has to end by its own
    // limit after 25 entries. The slot number serves as the day, which stays within March.
    for (int day = 1; day <= SlotsUsed; ++day) AddHours(database, day, 1);
    report = ComputeReport(database, P, {});
    EXPECT_EQ(report.Entries.size(), 25u);
    EXPECT_EQ(report.Entries.back().TimeSum, (HoursMinutes{25, 0}));
    EXPECT_EQ(report.FinalBalance, 250'00);
}

TEST(ComputeReport, MarkOnTheLastEntryLeavesNoFinalBalance) {
    TimeDatabase database;
    database.setRate(1, 50);
    AddHours(database, 1, 1);
    AddHours(database, 2, 1, 1, EntryState::Billed);
    const Report report = ComputeReport(database, P, {});
    // The closing balance is found on the marked entry and is not repeated as the final one.
    EXPECT_EQ(report.Entries.back().BlockBalance, 100'00);
    EXPECT_EQ(report.FinalBalance, 0);
}

TEST(ComputeReport, RatesAsTheRateListHoldsThemNow) {
    TimeDatabase database;
    database.setRate(1, 50);
    database.setRate(2, 50);
    AddHours(database, 1, 1, 2);
    AddHours(database, 2, 1, 3);  // rate place 3 is empty
    AddHours(database, 3, 1, 0);  // damaged rate numbers find no rate
    AddHours(database, 4, 1, 200);
    // Raised after the entries were added: the hour recorded when the rate was 50 must now earn
    // 60.00, since an entry stores the number of its rate and not the amount.
    database.setRate(2, 60);

    const Report report = ComputeReport(database, P, {});
    ASSERT_EQ(report.Entries.size(), 4u);
    EXPECT_EQ(report.Entries[0].Wage, 60'00);
    // An entry without a usable rate stays in the report with a rate and wage of zero, rather than
    // being skipped or ending the walk.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(report.Entries[i].Rate, 0);
        EXPECT_EQ(report.Entries[i].Wage, 0);
    }
    // The stored number is passed on unchanged even if no rate belongs to it.
    EXPECT_EQ(report.Entries[3].RateNumber, 200);
    EXPECT_EQ(report.FinalBalance, 60'00);
}

}  // namespace
}  // namespace gandelor
