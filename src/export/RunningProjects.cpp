/*
 * Asks the database for the open entry of each project, measures it against the caller's now, and
 * writes the resulting list as tabbed lines or as JSON. Both writers take the same list, so the
 * format has no influence on what counts as running or forgotten. An empty list gives an empty
 * text, but still a complete JSON object with an empty array.
 */
#include "export/RunningProjects.h"

#include "export/ExportEntries.h"
#include "export/ExportTexts.h"
#include "report/ReportArithmetic.h"

namespace gandelor {

namespace {

bool SameDay(const StampParts& a, const StampParts& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

}  // namespace

std::vector<RunningProject> RunningProjects(const TimeDatabase& database, PackedStamp now,
                                            int longRunHours) {
    std::vector<RunningProject> running;
    for (int p = 1; p <= database.projectListLength(); ++p) {
        const int open = database.openEntry(p);
        // 0 means that the project has no open entry, so it is left out of the list.
        if (open == 0) continue;
        const PackedStamp begin = database.beginStamp(p, open);
        const HoursMinutes elapsed = EntryDuration(begin, now);
        // The limit itself is still allowed: with 10 hours, 600 minutes are not forgotten and 601
        // are. The change of day counts however short the time is, so an entry begun at 23:50 is
        // forgotten at 00:05.
        running.push_back({.Project = p,
                           .Name = ProjectNameText(database, p),
                           .Begin = UnpackStamp(begin),
                           .Elapsed = elapsed,
                           .Forgotten = MinutesOf(elapsed) > longRunHours * 60 ||
                                        !SameDay(UnpackStamp(begin), UnpackStamp(now))});
    }
    return running;
}

std::string StatusText(const std::vector<RunningProject>& running) {
    std::string out;
    for (const RunningProject& r : running)
        out += std::to_string(r.Project) + "\t" + r.Name + "\t" + IsoMinuteText(r.Begin) + "\t" +
               DurationText(r.Elapsed) +
               (r.Forgotten ? std::string("\t").append(ForgottenMark) : "") + "\n";
    return out;
}

std::string StatusJson(const std::vector<RunningProject>& running) {
    std::string out = "{\"running\":[";
    for (std::size_t i = 0; i < running.size(); ++i) {
        const RunningProject& r = running[i];
        out += std::string(i ? "," : "") + "\n {\"project\":" + std::to_string(r.Project) +
               ",\"name\":" + JsonString(r.Name) +
               ",\"begin\":" + JsonString(IsoMinuteText(r.Begin)) +
               ",\"elapsedMinutes\":" + std::to_string(MinutesOf(r.Elapsed)) +
               ",\"elapsed\":" + JsonString(DurationText(r.Elapsed)) +
               ",\"forgotten\":" + (r.Forgotten ? "true" : "false") + "}";
    }
    return out + "]}\n";
}

}  // namespace gandelor
