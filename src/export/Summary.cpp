#include "export/Summary.h"

#include <map>
#include <utility>

namespace gandelor {

namespace {

using namespace std::chrono;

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

SummaryFigures FiguresOf(const ExportEntry& entry) {
    const HoursMinutes real = EntryDuration(PackStamp(entry.Begin), PackStamp(entry.End));
    return {.Entries = 1,
            .BilledMinutes = MinutesOf(entry.Duration),
            .RealMinutes = MinutesOf(real),
            .Wage = entry.Wage};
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
    const year_month month = year{moment.Year} / January + months{moment.Month - 1};
    return sys_days{month / 1} + days{moment.Day - 1};
}

sys_days PeriodStart(SummaryPeriod period, sys_days day) {
    const year_month_day date{day};
    switch (period) {
        case SummaryPeriod::Week:
            return day - days{weekday{day}.iso_encoding() - 1};
        case SummaryPeriod::Month:
            return sys_days{date.year() / date.month() / 1};
        case SummaryPeriod::Year:
            break;
    }
    return sys_days{date.year() / January / 1};
}

IsoWeek IsoWeekOf(sys_days day) {
    const sys_days thursday = PeriodStart(SummaryPeriod::Week, day) + days{3};
    const year weekYear = year_month_day{thursday}.year();
    const days intoYear = thursday - sys_days{weekYear / January / 1};
    return {.Year = static_cast<int>(weekYear), .Week = static_cast<int>(intoYear.count() / 7) + 1};
}

Summary Summarize(std::span<const ExportEntry> entries, const SummaryRequest& request) {
    Summary summary;
    summary.Period = request.Period;
    summary.From = DayOrOpen(request.From);
    summary.To = DayOrOpen(request.To);
    std::map<int, std::string> names;
    std::map<sys_days, std::map<int, SummaryFigures>> periods;
    for (const ExportEntry& entry : entries) {
        names[entry.Project] = entry.Name;  // the walk gives each project's files in order
        if (entry.State == EntryState::Begun) continue;
        const sys_days day = DayOf(entry.Begin);
        if ((summary.From && day < *summary.From) || (summary.To && day > *summary.To)) continue;
        periods[PeriodStart(request.Period, day)][entry.Project].Add(FiguresOf(entry));
    }
    for (const auto& [first, projects] : periods) {
        PeriodFigures& period = summary.Periods.emplace_back();
        period.First = first;
        period.Last = PeriodEnd(request.Period, first);
        for (const auto& [project, figures] : projects) {
            period.Projects.push_back({project, names[project], figures});
            period.Total.Add(figures);
        }
        summary.Total.Add(period.Total);
    }
    return summary;
}

}  // namespace gandelor
