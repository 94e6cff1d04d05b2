/*
 * Sums the report's entries in a nested map, by the period's first day and then by project, and
 * turns it into a Summary at the end. Files go in through Add, and Result comes last because it
 * gives the walk up. The order of periods and projects in the result is that of the maps.
 * PeriodStart makes the key from an entry's day, and PeriodEnd finds the last day from that key.
 */
#include "export/Summary.h"

#include <utility>

#include "export/ExportEntries.h"
#include "report/ReportWalk.h"

namespace gandelor {

namespace {

using namespace std::chrono;

// Needs a first day as PeriodStart gives it, since a week is simply six days more. The month's end
// follows the calendar: 1 February 1996 gives the 29th.
sys_days PeriodEnd(SummaryPeriod period, sys_days first) {
    const year_month_day start{first};
    switch (period) {
        case SummaryPeriod::Week:
            return first + days{6};
        case SummaryPeriod::Month:
            return sys_days{start.year() / start.month() / last};
        case SummaryPeriod::Year:
            break;
    }
    return sys_days{start.year() / December / 31};
}

std::optional<sys_days> DayOrOpen(const std::optional<year_month_day>& bound) {
    return bound ? std::optional<sys_days>(sys_days{*bound}) : std::nullopt;
}

}  // namespace

void SummaryFigures::Add(const SummaryFigures& other) {
    Entries += other.Entries;
    BilledMinutes += other.BilledMinutes;
    RealMinutes += other.RealMinutes;
    Wage += other.Wage;
}

sys_days DayOf(const StampParts& moment) {
    // Adding months and days to a valid date lets them carry over: month 13 of 1996 becomes
    // January 1997, and 31 April becomes 1 May.
    const year_month month = year{moment.Year} / January + months{moment.Month - 1};
    return sys_days{month / 1} + days{moment.Day - 1};
}

sys_days PeriodStart(SummaryPeriod period, sys_days day) {
    const year_month_day date{day};
    switch (period) {
        case SummaryPeriod::Week:
            // The ISO encoding runs from Monday 1 to Sunday 7, so Monday stays where it is and
            // Sunday goes back six days.
            return day - days{weekday{day}.iso_encoding() - 1};
        case SummaryPeriod::Month:
            return sys_days{date.year() / date.month() / 1};
        case SummaryPeriod::Year:
            break;
    }
    return sys_days{date.year() / January / 1};
}

IsoWeek IsoWeekOf(sys_days day) {
    // The Thursday decides the year. Friday 1 January 2021 has Thursday 31 December 2020, which is
    // 365 days into 2020: 365 / 7 + 1 is week 53 of 2020.
    const sys_days thursday = PeriodStart(SummaryPeriod::Week, day) + days{3};
    const year weekYear = year_month_day{thursday}.year();
    const days intoYear = thursday - sys_days{weekYear / January / 1};
    return {.Year = static_cast<int>(weekYear), .Week = static_cast<int>(intoYear.count() / 7) + 1};
}

SummaryWalk::SummaryWalk(const SummaryRequest& request, const Settings& settings)
    : request_(request),
      settings_(settings),
      from_(DayOrOpen(request.From)),
      to_(DayOrOpen(request.To)) {}

void SummaryWalk::Add(const TimeDatabase& file) {
    for (int p = 1; p <= file.projectListLength(); ++p) {
        names_[p] = ProjectNameText(file, p);
        // The report is computed over the whole project and filtered by day afterwards, so the
        // bounds drop entries without changing the figures of those that stay. Both bounds are
        // inclusive, and an unset one does not limit.
        const Report report = ComputeReport(file, p, settings_.RoundingFor(p));
        for (const ReportEntry& entry : report.Entries) {
            const sys_days day = DayOf(entry.Begin);
            if ((from_ && day < *from_) || (to_ && day > *to_)) continue;
            periods_[PeriodStart(request_.Period, day)][p].Add(
                {.Entries = 1,
                 .BilledMinutes = MinutesOf(entry.Duration),
                 .RealMinutes = MinutesOf(entry.RealDuration),
                 .Wage = entry.Wage});
        }
    }
}

Summary SummaryWalk::Result() && {
    Summary summary;
    summary.Period = request_.Period;
    summary.From = from_;
    summary.To = to_;
    for (const auto& [first, projects] : periods_) {
        PeriodFigures& period = summary.Periods.emplace_back();
        period.First = first;
        period.Last = PeriodEnd(request_.Period, first);
        for (const auto& [project, figures] : projects) {
            period.Projects.push_back({project, names_[project], figures});
            period.Total.Add(figures);
        }
        summary.Total.Add(period.Total);
    }
    return summary;
}

Summary Summarize(std::span<const TimeDatabase> files, const SummaryRequest& request,
                  const Settings& settings) {
    SummaryWalk walk(request, settings);
    for (const TimeDatabase& file : files) walk.Add(file);
    return std::move(walk).Result();
}

}  // namespace gandelor
