#include "cli/ExportCommandLine.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "database/NumberFromText.h"

namespace gandelor::cli {

namespace {

constexpr std::array<std::pair<std::string_view, ExportFormat>, 3> Formats = {{
    {"csv", ExportFormat::Csv},
    {"json", ExportFormat::Json},
    {"timeclock", ExportFormat::Timeclock},
}};

// The refusal, told on a line of its own.
Refusal Refused(std::string message) {
    return {std::move(message) + "\n"};
}

Refusal UnknownOption(std::string_view option) {
    return Refused("Unbekannte Option \u201e" + std::string(option) + "\u201c.");
}

}  // namespace

GandelorRun ExportRunOf(std::span<const std::string_view> arguments) {
    if (arguments.empty()) return Refused("Exportformat fehlt: csv, json oder timeclock.");
    ExportRequest request;
    const auto format =
        std::ranges::find(Formats, arguments[0], &decltype(Formats)::value_type::first);
    if (format == Formats.end())
        return Refused("Unbekanntes Exportformat \u201e" + std::string(arguments[0]) +
                       "\u201c: csv, json oder timeclock.");
    request.Format = format->second;
    bool filesOnly = false;  // after "--", so that a file may be called "-x"
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (filesOnly) {
            request.Files.emplace_back(argument);
        } else if (argument == "--") {
            filesOnly = true;
        } else if (argument == "--project") {
            if (++i == arguments.size()) return Refused("Projektparameter fehlt !");
            const auto number = NumberFromText(arguments[i]);
            if (!number) return Refused("Projektparameter mu\u00df numerisch sein !");
            request.Projects.push_back(*number);
        } else if (argument == "--open") {
            request.OpenOnly = true;
        } else if (argument == "--german") {
            request.German = true;
        } else if (argument.starts_with("-")) {
            return UnknownOption(argument);
        } else {
            request.Files.emplace_back(argument);
        }
    }
    if (request.German && request.Format != ExportFormat::Csv)
        return Refused("--german gilt nur f\u00fcr das Format csv.");
    return request;
}

GandelorRun StatusRunOf(std::span<const std::string_view> arguments) {
    StatusRequest request;
    for (const std::string_view argument : arguments) {
        if (argument != "--json") return UnknownOption(argument);
        request.Json = true;
    }
    return request;
}

}  // namespace gandelor::cli
