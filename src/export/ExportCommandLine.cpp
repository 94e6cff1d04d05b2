/*
 * Turns the arguments of a run without a screen into a request, or into a refusal at the first
 * thing it cannot accept. The mode word must stand at index 0: IsScreenlessMode recognises it, and
 * ScreenlessRequestOf picks the parser by it. Requests and refusals come back in one variant, so
 * the caller has to look which it holds.
 */
#include "export/ExportCommandLine.h"

#include <algorithm>
#include <array>
#include <utility>

#include "database/NumberFromText.h"

namespace gandelor {

namespace {

constexpr std::array<std::pair<std::string_view, ExportFormat>, 3> Formats = {{
    {"csv", ExportFormat::Csv},
    {"json", ExportFormat::Json},
    {"timeclock", ExportFormat::Timeclock},
}};

CommandLineRefusal Refusal(std::string message) {
    return {std::move(message)};
}

// For --export csv --project 3 -- -x the format is looked up at index 1 and the loop starts at 2,
// which leaves Projects {3} and Files {"-x"}.
ScreenlessRequest ExportRequestOf(std::span<const std::string_view> arguments) {
    if (arguments.size() < 2) return Refusal("Exportformat fehlt: csv, json oder timeclock.");
    ExportRequest request;
    const auto format =
        std::ranges::find(Formats, arguments[1], &decltype(Formats)::value_type::first);
    if (format == Formats.end())
        return Refusal("Unbekanntes Exportformat \u201e" + std::string(arguments[1]) +
                       "\u201c: csv, json oder timeclock.");
    request.Format = format->second;
    bool filesOnly = false;  // after "--", so that a file may be called "-x"
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (filesOnly) {
            request.Files.emplace_back(argument);
        } else if (argument == "--") {
            filesOnly = true;
        } else if (argument == "--project") {
            // The step past the option keeps its number from being read again as a file. At the
            // end of the line it reaches size(), and the refusal comes before anything beyond the
            // span is read.
            if (++i == arguments.size()) return Refusal("Projektparameter fehlt !");
            const auto number = NumberFromText(arguments[i]);
            if (!number) return Refusal("Projektparameter mu\u00df numerisch sein !");
            request.Projects.push_back(*number);
        } else if (argument == "--open") {
            request.OpenOnly = true;
        } else if (argument == "--german") {
            request.German = true;
        } else if (argument.starts_with("-")) {
            // Tested after the known options, since they begin with a dash too. A lone "-" also
            // ends here.
            return Refusal("Unbekannte Option \u201e" + std::string(argument) + "\u201c.");
        } else {
            request.Files.emplace_back(argument);
        }
    }
    if (request.German && request.Format != ExportFormat::Csv)
        return Refusal("--german gilt nur f\u00fcr das Format csv.");
    return request;
}

ScreenlessRequest StatusRequestOf(std::span<const std::string_view> arguments) {
    StatusRequest request;
    for (const std::string_view argument : arguments.subspan(1)) {
        if (argument != "--json")
            return Refusal("Unbekannte Option \u201e" + std::string(argument) + "\u201c.");
        request.Json = true;
    }
    return request;
}

}  // namespace

bool IsScreenlessMode(std::string_view firstArgument) {
    return firstArgument == "--export" || firstArgument == "--status";
}

// Needs at least one argument, as front() of an empty span is undefined. A first word other than
// --export is parsed as a status request, so IsScreenlessMode must have accepted it before.
ScreenlessRequest ScreenlessRequestOf(std::span<const std::string_view> arguments) {
    if (arguments.front() == "--export") return ExportRequestOf(arguments);
    return StatusRequestOf(arguments);
}

}  // namespace gandelor
