/*
 * Writes a finished Summary as text and sums nothing itself: SummaryJson frames the document,
 * PeriodObject writes a period and ProjectObject a project within it. FigureMembers serves
 * projects, periods and the grand total alike, so a change there shows at all three levels.
 */
#include "export/SummaryJson.h"

#include <string_view>

#include "export/ExportTexts.h"
#include "export/JsonMembers.h"

namespace gandelor {

namespace {

using namespace std::chrono;

std::string_view PeriodWord(SummaryPeriod period) {
    switch (period) {
        case SummaryPeriod::Week:
            return "week";
        case SummaryPeriod::Month:
            return "month";
        case SummaryPeriod::Year:
            break;
    }
    return "year";
}

// An unset bound becomes a bare null, without quotes. The first and last day of a period are plain
// days that convert to a filled optional, so they are never null.
std::string DayValue(const std::optional<sys_days>& day) {
    return day ? JsonString(IsoDayText(year_month_day{*day})) : "null";
}

// ISO 8601's own names: "2026-W53", "1996-03", "1996".
std::string PeriodName(SummaryPeriod period, sys_days first) {
    // The year has to come from IsoWeekOf, not from the Monday: Monday 30 December 2024 gives
    // "2025-W01". The added zero keeps the week at two digits.
    if (period == SummaryPeriod::Week) {
        const IsoWeek week = IsoWeekOf(first);
        std::string name = std::to_string(week.Year);
        name += week.Week < 10 ? "-W0" : "-W";
        return name += std::to_string(week.Week);
    }
    // Cuts the name out of the ISO date: of "1996-03-01" the first 7 characters are the month, the
    // first 4 the year.
    return IsoDayText(year_month_day{first}).substr(0, period == SummaryPeriod::Month ? 7 : 4);
}

std::string FigureMembers(const SummaryFigures& figures) {
    return Joined(
        {Member("entries", figures.Entries), ",", TimeMembers("billed", figures.BilledMinutes), ",",
         TimeMembers("real", figures.RealMinutes), ",", MoneyMembers("wage", figures.Wage)});
}

std::string ProjectObject(const ProjectFigures& project) {
    return Joined({"{", Member("project", project.Project), ",",
                   Member("name", JsonString(project.Name)), ",", FigureMembers(project.Figures),
                   "}"});
}

// The unit is passed in because PeriodFigures holds only days and does not say what kind of period
// they span.
std::string PeriodObject(SummaryPeriod unit, const PeriodFigures& period) {
    return Joined({"{", Member("period", JsonString(PeriodName(unit, period.First))), ",",
                   Member("first", DayValue(period.First)), ",",
                   Member("last", DayValue(period.Last)),
                   ",\n  \"projects\":", Array(std::span(period.Projects), "\n   ", ProjectObject),
                   ",\n  ", Member("total", Joined({"{", FigureMembers(period.Total), "}"})), "}"});
}

}  // namespace

std::string SummaryJson(std::span<const std::filesystem::path> paths, const Summary& summary,
                        const Settings& settings) {
    // CurrencyMember brings its own leading comma, so its empty answer for DM leaves no stray one
    // behind the files.
    return Joined(
        {"{",
         Member("files",
                Array(paths, "", [](const auto& path) { return JsonString(path.string()); })),
         CurrencyMember(settings), ",\n", Member("period", JsonString(PeriodWord(summary.Period))),
         ",", Member("from", DayValue(summary.From)), ",", Member("to", DayValue(summary.To)),
         ",\n",
         Member("periods", Array(std::span(summary.Periods), "\n ",
                                 [&summary](const PeriodFigures& period) {
                                     return PeriodObject(summary.Period, period);
                                 })),
         ",\n", Member("total", Joined({"{", FigureMembers(summary.Total), "}"})), "\n}\n"});
}

}  // namespace gandelor
