#include "export/ScreenlessModes.h"

#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "database/DataFileError.h"
#include "database/SavedRecord.h"
#include "export/CsvExport.h"
#include "export/ExportCommandLine.h"
#include "export/ExportEntries.h"
#include "export/JsonExport.h"
#include "export/RunningProjects.h"
#include "export/TimeclockExport.h"
#include "platform/Cp437.h"

namespace gandelor {

namespace {

enum ExitCode { Done = 0, Refused = 1, FileProblem = 2 };

struct ReadFiles {
    std::vector<std::filesystem::path> Paths;
    std::vector<TimeDatabase> Records;
};

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

// The files in order, each once; a file held by a running program is read as last saved, and
// the user is told so. Throws DataFileError.
ReadFiles ReadAll(const std::vector<std::filesystem::path>& paths, std::ostream& err) {
    ReadFiles read;
    for (const std::filesystem::path& path : paths) {
        bool seen = false;
        for (const auto& earlier : read.Paths) seen = seen || SameFile(earlier, path);
        if (seen) continue;
        SavedRecord saved = ReadSavedRecord(path);
        if (saved.InUse)
            err << path.string()
                << " wird gerade von GANDELOR benutzt: die Ausgabe zeigt den zuletzt "
                   "gespeicherten Stand.\n";
        read.Paths.push_back(path);
        read.Records.push_back(saved.Record);
    }
    return read;
}

int Export(const ExportRequest& request, const std::filesystem::path& dataFile, std::ostream& out,
           std::ostream& err) {
    std::vector<std::filesystem::path> paths(request.Files.begin(), request.Files.end());
    paths.push_back(dataFile);
    const ReadFiles files = ReadAll(paths, err);
    ExportSelection selection{.Projects = {}, .OpenOnly = request.OpenOnly};
    const int listEnd = ProjectListEnd(files.Records);
    for (const int p : request.Projects) {
        if (p < 1 || p > listEnd) {
            err << "Gew\u00e4hltes Projekt " << p << " existiert nicht !\n";
            return Refused;
        }
        selection.Projects.push_back(p);
    }
    const std::vector<ExportEntry> entries = ExportEntries(files.Records, selection);
    switch (request.Format) {
        case ExportFormat::Csv:
            out << CsvText(entries, request.German ? CsvStyle::German : CsvStyle::Plain);
            break;
        case ExportFormat::Json:
            out << JsonText(files.Paths, files.Records, entries);
            break;
        case ExportFormat::Timeclock:
            out << TimeclockText(entries);
            break;
    }
    return Done;
}

int Status(const StatusRequest& request, const std::filesystem::path& dataFile, std::ostream& out,
           std::ostream& err, PackedStamp now) {
    const ReadFiles files = ReadAll({dataFile}, err);
    const std::vector<RunningProject> running = RunningProjects(files.Records.front(), now);
    out << (request.Json ? StatusJson(running) : StatusText(running));
    return running.empty() ? Refused : Done;
}

std::string Explanation(const DataFileError& error) {
    return platform::Cp437ToUtf8(error.what()) + ".";
}

}  // namespace

int RunScreenlessMode(std::span<const std::string_view> arguments,
                      const std::filesystem::path& dataFile, std::ostream& out, std::ostream& err,
                      PackedStamp now) {
    const ScreenlessRequest request = ScreenlessRequestOf(arguments);
    if (const auto* refusal = std::get_if<CommandLineRefusal>(&request)) {
        err << refusal->Message << "\n";
        return Refused;
    }
    int code = Done;
    try {
        if (const auto* exportRequest = std::get_if<ExportRequest>(&request))
            code = Export(*exportRequest, dataFile, out, err);
        else
            code = Status(std::get<StatusRequest>(request), dataFile, out, err, now);
    } catch (const DataFileError& error) {
        err << Explanation(error) << "\n";
        return FileProblem;
    }
    if (!out.flush()) {
        err << "Die Ausgabe kann nicht geschrieben werden.\n";
        return FileProblem;
    }
    return code;
}

PackedStamp LocalClockStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return PackStamp({.Year = local.tm_year + 1900,
                      .Month = local.tm_mon + 1,
                      .Day = local.tm_mday,
                      .Hour = local.tm_hour,
                      .Minute = local.tm_min,
                      .Second = local.tm_sec});
}

}  // namespace gandelor
