// The summary's figures: against the report's own walk, over archived histories, and the
// calendar that puts each entry into its week, month and year.

#include "export/Summary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "RandomRecord.h"
#include "RandomRounding.h"
#include "RecordBuilder.h"
#include "archive/BilledBlocks.h"
#include "export/ExportEntries.h"
#include "export/ExportTexts.h"
#include "report/ReportWalk.h"

namespace gandelor {

// GoogleTest finds this function by argument-dependent lookup, which does not search the unnamed
// namespace below. It has to stay in gandelor itself for a failed comparison to print readable
// figures.
void PrintTo(const SummaryFigures& f, std::ostream* out) {
    *out << f.Entries << " entries, " << f.BilledMinutes << " billed, " << f.RealMinutes
         << " real, " << f.Wage;
}

namespace {

using namespace std::chrono;
using test::RecordBuilder;

// The tests that loop over the periods take them from here. A period added to this list also needs
// its own format in LibraryPeriodName, where everything but week and month is named as a year.
constexpr SummaryPeriod AllPeriods[] = {SummaryPeriod::Week, SummaryPeriod::Month,
                                        SummaryPeriod::Year};

sys_days Day(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

// The period's name as the C library's strftime gives it: ISO week-based year and week, year and
// month, or year.
std::string LibraryPeriodName(SummaryPeriod period, const StampParts& moment) {
    // The tm structure counts years from 1900 and months from 0, so March 1996 becomes 96 and 2.
    std::tm tm{};
    tm.tm_year = moment.Year - 1900;
    tm.tm_mon = moment.Month - 1;
    tm.tm_mday = moment.Day;
    tm.tm_isdst = -1;
    // Dates out of range are normalised here as well: month 13 of 1996 becomes January 1997, and
    // day 0 of March the last day of February. Working in UTC keeps the machine's time zone from
    // moving a date.
    const time_t flattened = ::timegm(&tm);  // fills in the weekday and the day of the year
    ::gmtime_r(&flattened, &tm);
    // %G is the year the ISO week belongs to, which can differ from the calendar year: 1.1.2021 is
    // 2020-W53. With %Y that week would be split between two names.
    const char* format = period == SummaryPeriod::Week    ? "%G-W%V"
                         : period == SummaryPeriod::Month ? "%Y-%m"
                                                          : "%Y";
    char name[16];
    std::strftime(name, sizeof name, format, &tm);
    return name;
}

// Passes the date through LibraryPeriodName, so the summary's periods and the report's entries are
// named by the same function and can be compared as map keys. Any day of the period will do, not
// just its first.
std::string PeriodName(SummaryPeriod period, sys_days first) {
    const year_month_day date{first};
    StampParts parts{.Year = static_cast<int>(date.year()),
                     .Month = static_cast<int>(static_cast<unsigned>(date.month())),
                     .Day = static_cast<int>(static_cast<unsigned>(date.day()))};
    return LibraryPeriodName(period, parts);
}

// Per period name and project: the figures of the report's own walk of the record, summed by
// hand over the entries it counts, each in the period of its begin as strftime names it.
using Expected = std::map<std::pair<std::string, int>, SummaryFigures>;

// Gives the expected side of the comparison without using Summarize. The settings matter only
// through each project's rounding rule, which is handed to the report.
Expected ReportWalkFigures(const TimeDatabase& record, SummaryPeriod period,
                           const Settings& settings = {}) {
    Expected expected;
    // Projects are numbered from 1, and the list's length is itself a valid number.
    for (int p = 1; p <= record.projectListLength(); ++p) {
        // Entries is a data member of the temporary report, so the loop's reference keeps the
        // whole report alive. Through a function returning a reference, the report could be gone
        // before the first pass.
        for (const ReportEntry& entry : ComputeReport(record, p, settings.RoundingFor(p)).Entries) {
            // The map creates zeroed figures at the first entry it meets. A project without a
            // counted entry in a period gets no key, so the summary must not list it there either.
            SummaryFigures& figures = expected[{LibraryPeriodName(period, entry.Begin), p}];
            ++figures.Entries;
            figures.BilledMinutes += MinutesOf(entry.Duration);
            // The entry's Duration is the billed one, already rounded by the project's rule. The
            // worked time is therefore computed anew from the stamps in the entry's slot.
            figures.RealMinutes += MinutesOf(
                EntryDuration(record.beginStamp(p, entry.Slot), record.endStamp(p, entry.Slot)));
            figures.Wage += entry.Wage;
        }
    }
    return expected;
}

// Turns a summary into the form ReportWalkFigures has, so that both compare as maps. On the way it
// checks that each period's total is the sum of its projects, for every test that calls it. The
// map sorts by name, so the summary's own order is lost here and has to be checked elsewhere.
Expected SummaryFiguresByName(const Summary& summary) {
    Expected found;
    for (const PeriodFigures& period : summary.Periods) {
        SummaryFigures total;
        for (const ProjectFigures& project : period.Projects) {
            found[{PeriodName(summary.Period, period.First), project.Project}] = project.Figures;
            total.Add(project.Figures);
        }
        EXPECT_EQ(period.Total, total) << "the period's sum";
    }
    return found;
}

TEST(Summary, FiguresAreTheReportWalksOnRandomRecords) {
    // A fixed seed gives the same sequence of numbers on each execution, so the run named by a
    // failure can be repeated.
    std::mt19937 random(1996);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TimeDatabase record = test::RandomRecord(random);
        for (const SummaryPeriod period : AllPeriods) {
            SCOPED_TRACE(static_cast<int>(period));
            const Summary summary = Summarize(std::span(&record, 1), {.Period = period}, {});
            const Expected expected = ReportWalkFigures(record, period);
            EXPECT_EQ(SummaryFiguresByName(summary), expected);
            // The grand total is summed from the report's figures, not from the summary's own
            // periods, so an entry missing from both would still be noticed.
            SummaryFigures total;
            for (const auto& [where, figures] : expected) total.Add(figures);
            EXPECT_EQ(summary.Total, total);
            // Each period must end before the next begins, which rules out overlaps and duplicates
            // as well as a wrong order. Starting at 1 covers summaries with no period or just one.
            for (std::size_t i = 1; i < summary.Periods.size(); ++i)
                EXPECT_LT(summary.Periods[i - 1].Last, summary.Periods[i].First) << "in order";
        }
        // Expectations let the loop go on, so it is ended after the first bad run; otherwise one
        // error could be reported for up to 200 records.
        if (::testing::Test::HasFailure()) return;
    }
}

// The billed hours and the money follow each project's rule, the worked hours stay the real ones.
TEST(Summary, BilledFiguresFollowEachProjectsRuleOnRandomRecords) {
    std::mt19937 random(2026);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TimeDatabase record = test::RandomRecord(random);
        // Record and rounding rules draw from the same generator, so swapping the two calls would
        // change the data of every run.
        const Settings settings = test::RandomRounding(random);
        const Summary summary = Summarize(std::span(&record, 1), {}, settings);
        EXPECT_EQ(SummaryFiguresByName(summary),
                  ReportWalkFigures(record, SummaryPeriod::Month, settings));
        // The same record summed up with default settings must show the same worked minutes:
        // rounding may touch only the billed time and the money.
        EXPECT_EQ(summary.Total.RealMinutes,
                  Summarize(std::span(&record, 1), {}, {}).Total.RealMinutes);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(Summary, AnArchiveAndTheDataFileSumUpAsTheFileBeforeArchivingOnRandomRecords) {
    std::mt19937 random(2043);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TimeDatabase whole = test::RandomRecord(random);
        // The split puts the billed blocks into one record and the rest into another. A project
        // may then have entries for the same period in both, and the summary has to merge them
        // into one row.
        const BilledBlocks split = SplitBilledBlocks(whole);
        const std::vector<TimeDatabase> files = {split.Archive, split.Remaining};
        for (const SummaryPeriod period : AllPeriods) {
            const SummaryRequest request{.Period = period};
            // Whole summaries are compared, not just figures by name, so the order of periods and
            // projects has to agree too.
            EXPECT_EQ(Summarize(files, request, {}), Summarize(std::span(&whole, 1), request, {}));
        }
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(Summary, EachDayLiesInItsIsoWeekMonthAndYear) {
    struct Case {
        sys_days Day;
        sys_days Monday;
        IsoWeek Week;
    };
    // An ISO week belongs to the year that holds its Thursday. 1.1.2021 is a Friday whose week has
    // its Thursday on 31.12.2020, so it counts as week 53 of 2020; 31.12.2024 is a Tuesday before
    // Thursday 2.1.2025 and lies in week 1 of 2025.
    const Case cases[] = {
        {Day(2026, 12, 28), Day(2026, 12, 28), {2026, 53}},  // 2026 begins on a Thursday
        {Day(2027, 1, 3), Day(2026, 12, 28), {2026, 53}},    // a Sunday of the year before's week
        {Day(2027, 1, 4), Day(2027, 1, 4), {2027, 1}},
        {Day(2025, 12, 29), Day(2025, 12, 29), {2026, 1}},  // a Monday of the next year's week 1
        {Day(2024, 12, 31), Day(2024, 12, 30), {2025, 1}},
        {Day(2021, 1, 1), Day(2020, 12, 28), {2020, 53}},
        {Day(1996, 2, 29), Day(1996, 2, 26), {1996, 9}},
        {Day(1980, 1, 1), Day(1979, 12, 31), {1980, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IsoDayText(year_month_day{c.Day}));
        EXPECT_EQ(PeriodStart(SummaryPeriod::Week, c.Day), c.Monday);
        EXPECT_EQ(IsoWeekOf(c.Day), c.Week);
        const year_month_day date{c.Day};
        EXPECT_EQ(PeriodStart(SummaryPeriod::Month, c.Day),
                  sys_days{date.year() / date.month() / 1});
        EXPECT_EQ(PeriodStart(SummaryPeriod::Year, c.Day), sys_days{date.year() / January / 1});
    }
}

// Every day a stamp can name, against the C library's calendar.
TEST(Summary, IsoWeeksAreTheCLibrarysOnEveryDayOfTheStamps) {
    // The range makes 46,751 days, so the checks below are assertions: a calendar error stops at
    // the first wrong day instead of being reported for thousands.
    for (sys_days day = Day(1980, 1, 1); day <= Day(2107, 12, 31); day += days{1}) {
        const sys_days monday = PeriodStart(SummaryPeriod::Week, day);
        // A start that lay in a neighbouring week would carry another name than the day itself.
        ASSERT_EQ(PeriodName(SummaryPeriod::Week, day), PeriodName(SummaryPeriod::Week, monday));
        const IsoWeek week = IsoWeekOf(day);
        char name[16];
        // The week is padded to two digits because %V writes it so, as in 2027-W01.
        std::snprintf(name, sizeof name, "%d-W%02d", week.Year, week.Week);
        ASSERT_EQ(name, PeriodName(SummaryPeriod::Week, day));
    }
}

// Per project in a period: "1996-03 1: 2 entries, 120 billed, 120 real, 12000".
std::vector<std::string> Rows(const Summary& summary) {
    // Keeps the order in which the summary lists periods and projects, so comparing these rows
    // also checks the sorting.
    std::vector<std::string> rows;
    for (const PeriodFigures& period : summary.Periods)
        for (const ProjectFigures& p : period.Projects)
            rows.push_back(PeriodName(summary.Period, period.First) + " " +
                           std::to_string(p.Project) + ": " + std::to_string(p.Figures.Entries) +
                           " entries, " + std::to_string(p.Figures.BilledMinutes) + " billed, " +
                           std::to_string(p.Figures.RealMinutes) + " real, " +
                           std::to_string(p.Figures.Wage));
    return rows;
}

// The bounds of a request are calendar dates, whereas Day gives a count of days for arithmetic and
// comparison.
year_month_day Date(int y, unsigned m, unsigned d) {
    return year{y} / month{m} / day{d};
}

TEST(Summary, AnEntryCountsOnTheDayOfItsBeginWithinTheBounds) {
    // At 60 an hour each minute costs 1.00, so a wage in hundredths is the minutes times 100. The
    // first entry runs 26 hours, 1560 minutes, as 1996 has a February 29. It and the one over the
    // end of March cross a month's end, and neither is divided between the months.
    const TimeDatabase record = RecordBuilder()
                                    .Projects(2)
                                    .Rates({60})
                                    .Ended(1, "28.2.1996 23:00", "1.3.1996 1:00", 1)
                                    .Billed(1, "1.3.1996 8:00", "9:00", 1)
                                    .Ended(1, "31.3.1996 23:30", "1.4.1996 0:30", 1)
                                    .Begun(1, "2.4.1996 8:00")
                                    .Ended(2, "31.3.1996 8:00", "8:45", 1)
                                    .Build();
    const std::span<const TimeDatabase> files(&record, 1);
    struct Case {
        std::string What;
        SummaryRequest Request;
        std::vector<std::string> Rows;
    };
    const std::string february = "1996-02 1: 1 entries, 1560 billed, 1560 real, 156000";
    const std::string march = "1996-03 1: 2 entries, 120 billed, 120 real, 12000";
    const std::string lastDay = "1996-03 1: 1 entries, 60 billed, 60 real, 6000";
    const std::string second = "1996-03 2: 1 entries, 45 billed, 45 real, 4500";
    // Only the begin decides: from March 1 on, the February entry is out although it ends on that
    // day, and from April 1 on nothing is left although one entry reaches into April. In the year,
    // 1560 + 120 = 1680 minutes come together.
    const Case cases[] = {
        {"every ended entry, none begun", {}, {february, march, second}},
        {"from a day on", {.From = Date(1996, 3, 1)}, {march, second}},
        {"up to a day", {.To = Date(1996, 2, 29)}, {february}},
        {"one day", {.From = Date(1996, 3, 31), .To = Date(1996, 3, 31)}, {lastDay, second}},
        {"the begun entry's day", {.From = Date(1996, 4, 1)}, {}},
        {"a year",
         {.Period = SummaryPeriod::Year},
         {"1996 1: 3 entries, 1680 billed, 1680 real, 168000",
          "1996 2: 1 entries, 45 billed, 45 real, 4500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Rows(Summarize(files, c.Request, {})), c.Rows);
    }
}

// A damaged stamp counts on into the neighbouring months, as the report's arithmetic counts it.
TEST(Summary, ADamagedDateFallsIntoTheMonthItCountsOnInto) {
    TimeDatabase record = RecordBuilder()
                              .Projects(1)
                              .Rates({60})
                              .Ended(1, "5.3.1996 8:00", "9:00", 1)
                              .Ended(1, "5.3.1996 10:00", "11:00", 1)
                              .Build();
    // Begin and end are moved alike, so each entry still lasts one hour and only its month
    // changes: month 13 of 1996 is January 1997, and day 0 of March is February 29.
    record.setBeginStamp(1, 1, PackStamp({.Year = 1996, .Month = 13, .Day = 5, .Hour = 8}));
    record.setEndStamp(1, 1, PackStamp({.Year = 1996, .Month = 13, .Day = 5, .Hour = 9}));
    record.setBeginStamp(1, 2, PackStamp({.Year = 1996, .Month = 3, .Day = 0, .Hour = 10}));
    record.setEndStamp(1, 2, PackStamp({.Year = 1996, .Month = 3, .Day = 0, .Hour = 11}));
    // The entry in slot 2 comes first, because rows follow the period and not the slot.
    EXPECT_EQ(Rows(Summarize(std::span(&record, 1), {}, {})),
              (std::vector<std::string>{"1996-02 1: 1 entries, 60 billed, 60 real, 6000",
                                        "1997-01 1: 1 entries, 60 billed, 60 real, 6000"}));
}

// The name the summary gives a project is its newest: the data file's, after the archives'.
TEST(Summary, AProjectIsNamedAsTheLastFileNamesIt) {
    // The archive holds the only counted entry. The data file adds just a begun one, so the row's
    // figures come from the first file and its name from the second.
    const TimeDatabase archive =
        RecordBuilder().Project(1, "Alt").Rates({60}).Billed(1, "5.3.1996 8:00", "9:00", 1).Build();
    const TimeDatabase data =
        RecordBuilder().Project(1, "Neu").Rates({60}).Begun(1, "6.3.1996 8:00").Build();
    // The order matters: archives go first, since the last file's name wins.
    const std::vector<TimeDatabase> files = {archive, data};
    const Summary summary = Summarize(files, {}, {});
    ASSERT_EQ(summary.Periods.size(), 1u);
    EXPECT_EQ(summary.Periods[0].Projects.at(0).Name, "Neu");
}

}  // namespace
}  // namespace gandelor
