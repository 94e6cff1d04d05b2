/*
 * Hands a request to one of three modes, which read the data, write their text to out and return
 * an exit code. Messages go to err, so out carries nothing but the result. A DataFileError thrown
 * on the way is turned into message and code in one place, RunScreenlessMode. Export and
 * SummaryMode feed the files one by one into a walk and take its result, which uses the walk up,
 * after the last file.
 */
#include "export/ScreenlessModes.h"

#include <string>
#include <utility>
#include <vector>

#include "database/DataFileAnswer.h"
#include "export/CsvExport.h"
#include "export/ExportEntries.h"
#include "export/ExportFiles.h"
#include "export/JsonExport.h"
#include "export/RunningProjects.h"
#include "export/Summary.h"
#include "export/SummaryJson.h"
#include "export/SummaryTable.h"
#include "export/TimeclockExport.h"

namespace gandelor {

namespace {

std::vector<std::filesystem::path> PathsOf(const std::vector<std::string>& files) {
    return {files.begin(), files.end()};
}

ExitCode Export(const ExportRequest& request, const std::filesystem::path& dataFile,
                const Settings& settings, const LockPatience& patience, std::ostream& out,
                std::ostream& err) {
    ExportWalk walk({.Projects = request.Projects, .OpenOnly = request.OpenOnly}, settings);
    std::vector<std::uint16_t> rates;  // the last file's
    const std::vector<std::filesystem::path> paths = ReadExportFiles(
        PathsOf(request.Files), dataFile, patience, err, [&](const TimeDatabase& file) {
            walk.Add(file);
            rates = RateList(file);
        });
    // Which projects exist is known only after the files have been added, so the check cannot come
    // sooner. It comes before any output, so a refused export writes nothing to out. With a list
    // end of 12, projects 0 and 13 are both refused.
    for (const int p : request.Projects) {
        if (p < 1 || p > walk.ProjectListEnd()) {
            err << "Gew\u00e4hltes Projekt " << p << " existiert nicht !\n";
            return ExitCode::Refused;
        }
    }
    // Gives the walk up, so ProjectListEnd has to be asked before this.
    const std::vector<ExportEntry> entries = std::move(walk).Entries();
    switch (request.Format) {
        case ExportFormat::Csv:
            out << CsvText(entries, request.German ? CsvStyle::German : CsvStyle::Plain, settings);
            break;
        case ExportFormat::Json:
            out << JsonText(paths, rates, entries, settings);
            break;
        case ExportFormat::Timeclock:
            out << TimeclockText(entries);
            break;
    }
    return ExitCode::Done;
}

ExitCode SummaryMode(const SummaryRequest& request, const std::filesystem::path& dataFile,
                     const Settings& settings, const LockPatience& patience, std::ostream& out,
                     std::ostream& err) {
    SummaryWalk walk(request, settings);
    const std::vector<std::filesystem::path> paths =
        ReadExportFiles(PathsOf(request.Files), dataFile, patience, err,
                        [&walk](const TimeDatabase& file) { walk.Add(file); });
    const Summary summary = std::move(walk).Result();
    out << (request.Json ? SummaryJson(paths, summary, settings)
                         : SummaryTable(summary, settings, request.Colour));
    return ExitCode::Done;
}

ExitCode Status(const StatusRequest& request, const std::filesystem::path& dataFile,
                const LockPatience& patience, std::ostream& out, PackedStamp now,
                int longRunHours) {
    // Lives until the function returns, so the record is searched while the lock is held.
    const ReadingLock lock(dataFile, patience);
    const std::vector<RunningProject> running =
        RunningProjects(lock.Saved().Record, now, longRunHours);
    out << (request.Json ? StatusJson(running) : StatusText(running));
    // The code tells scripts whether anything runs, but the text is written either way: with
    // nothing running, JSON still shows its empty array.
    return running.empty() ? ExitCode::Refused : ExitCode::Done;
}

}  // namespace

ExitCode RunScreenlessMode(const ScreenlessRequest& request, const std::filesystem::path& dataFile,
                           const Settings& settings, std::ostream& out, std::ostream& err,
                           PackedStamp now, const LockPatience& patience) {
    ExitCode code = ExitCode::Done;
    try {
        // A further kind of request needs a branch of its own: std::get throws for any other
        // alternative, and the handler below takes only DataFileError.
        if (const auto* exportRequest = std::get_if<ExportRequest>(&request))
            code = Export(*exportRequest, dataFile, settings, patience, out, err);
        else if (const auto* summaryRequest = std::get_if<SummaryRequest>(&request))
            code = SummaryMode(*summaryRequest, dataFile, settings, patience, out, err);
        else
            code = Status(std::get<StatusRequest>(request), dataFile, patience, out, now,
                          settings.LongRunHours);
    } catch (const DataFileError& failure) {
        // Returns from here without the flush check below, so the code belonging to the failure is
        // kept.
        const DataFileAnswer answer = AnswerTo(failure, dataFile, Teller::Screenless);
        err << answer.Message << "\n";
        return answer.Exit;
    }
    // Output may sit in a buffer, so a failed write can show only at the flush. The stream keeps
    // its error state, so an earlier failure is caught here as well. FileProblem then takes the
    // place of whatever code the mode returned.
    if (!out.flush()) {
        err << "Die Ausgabe kann nicht geschrieben werden.\n";
        return ExitCode::FileProblem;
    }
    return code;
}

}  // namespace gandelor
