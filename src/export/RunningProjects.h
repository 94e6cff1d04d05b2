#pragma once
// The projects whose latest entry is begun, for prompts and status bars.

#include <string>
#include <vector>

#include "database/TimeDatabase.h"
#include "report/ReportArithmetic.h"

namespace gandelor {

struct RunningProject {
    int Project = 0;
    std::string Name;  // UTF-8
    StampParts Begin;
    HoursMinutes Elapsed;  // from the begin until now, counted as the report counts a duration
    // Running longer than the settings' long run, or begun on a day before today: most likely
    // its end was not stamped.
    bool Forgotten = false;
};

// In project order; the begun entry is the one the report's walk stops at.
std::vector<RunningProject> RunningProjects(const TimeDatabase& database, PackedStamp now,
                                            int longRunHours);

// The text's mark of a forgotten entry, after a tab at the end of its line.
inline constexpr std::string_view ForgottenMark = "vergessen?";

// One line per project: number, name, begin and elapsed time, separated by tabs; then the mark
// for a forgotten entry.
std::string StatusText(const std::vector<RunningProject>& running);
std::string StatusJson(const std::vector<RunningProject>& running);

}  // namespace gandelor
