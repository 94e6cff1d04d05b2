#pragma once
// Hours and money per project and period, from the report's walk of each project in each file,
// the files taken one after the other as the export takes them: each ended entry counts in the
// period of the day it begins on, with the walk's billed duration and wage and the time its
// stamps really span. Begun entries count nowhere until they end.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <map>

#include "database/PackedStamp.h"
#include "database/TimeDatabase.h"
#include "export/ExportRequest.h"
#include "report/ReportArithmetic.h"
#include "settings/Settings.h"

namespace gandelor {

struct SummaryFigures {
    int Entries = 0;
    std::int64_t BilledMinutes = 0;  // as the report bills them
    std::int64_t RealMinutes = 0;    // from begin to end
    Pfennig Wage = 0;

    void Add(const SummaryFigures& other);
    bool operator==(const SummaryFigures&) const = default;
};

struct ProjectFigures {
    int Project = 0;
    std::string Name;  // UTF-8, as the last file that lists the project names it
    SummaryFigures Figures;
    bool operator==(const ProjectFigures&) const = default;
};

struct PeriodFigures {
    std::chrono::sys_days First;  // a Monday, the first of a month, 1 January
    std::chrono::sys_days Last;
    std::vector<ProjectFigures> Projects;  // ascending; those with an entry in the period
    SummaryFigures Total;
    bool operator==(const PeriodFigures&) const = default;
};

struct Summary {
    SummaryPeriod Period = SummaryPeriod::Month;
    std::optional<std::chrono::sys_days> From;
    std::optional<std::chrono::sys_days> To;
    std::vector<PeriodFigures> Periods;  // in time order; those with an entry
    SummaryFigures Total;
    bool operator==(const Summary&) const = default;
};

// Takes the files one by one and keeps only the sums, however many files there are.
class SummaryWalk {
  public:
    SummaryWalk(const SummaryRequest& request, const Settings& settings);

    void Add(const TimeDatabase& file);

    Summary Result() &&;

  private:
    SummaryRequest request_;
    Settings settings_;
    std::optional<std::chrono::sys_days> from_;
    std::optional<std::chrono::sys_days> to_;
    std::map<int, std::string> names_;
    std::map<std::chrono::sys_days, std::map<int, SummaryFigures>> periods_;
};

// The walk over files at hand.
Summary Summarize(std::span<const TimeDatabase> files, const SummaryRequest& request,
                  const Settings& settings);

// The day a stamp names. Months and days outside their ranges, as a damaged stamp may hold,
// count on into the neighbouring months, as the report's arithmetic counts them.
std::chrono::sys_days DayOf(const StampParts& moment);

// The first day of the period that holds `day`.
std::chrono::sys_days PeriodStart(SummaryPeriod period, std::chrono::sys_days day);

struct IsoWeek {
    int Year = 0;  // the year of the week's Thursday, which may differ from the day's own
    int Week = 0;  // 1..53
    bool operator==(const IsoWeek&) const = default;
};

IsoWeek IsoWeekOf(std::chrono::sys_days day);

}  // namespace gandelor
