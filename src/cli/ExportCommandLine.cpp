/*
 * Turns the arguments behind --export, --status and --summary into a request or a Refusal with a
 * German message. ExportRunOf and SummaryRunOf each give ReadOptionsAndFiles a lambda for their
 * own options; it walks the arguments, collects the file names and stops at the first refusal. The
 * lambda fills the caller's request by reference and moves the shared index past a value it reads.
 * Conditions that involve two settings are tested after the walk. StatusRunOf takes no files and
 * loops by itself.
 */
#include "cli/ExportCommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "database/NumberFromText.h"

namespace gandelor::cli {

namespace {

using namespace std::chrono;

// Names are matched exactly, so "CSV" is refused. The messages in ExportRunOf spell the names out
// again and have to follow a change here.
constexpr std::array<std::pair<std::string_view, ExportFormat>, 3> Formats = {{
    {"csv", ExportFormat::Csv},
    {"json", ExportFormat::Json},
    {"timeclock", ExportFormat::Timeclock},
}};

constexpr std::array<std::pair<std::string_view, SummaryPeriod>, 3> Periods = {{
    {"--week", SummaryPeriod::Week},
    {"--month", SummaryPeriod::Month},
    {"--year", SummaryPeriod::Year},
}};

// The refusal, told on a line of its own.
Refusal Refused(std::string message) {
    return {std::move(message) + "\n"};
}

Refusal UnknownOption(std::string_view option) {
    return Refused("Unbekannte Option \u201e" + std::string(option) + "\u201c.");
}

// Takes the option at arguments[at], stepping `at` past a value it reads; a refusal for an
// option it does not know or a value it does not take.
using OptionReader = std::function<std::optional<Refusal>(std::size_t& at)>;

// Options and files in any order; after "--" files only, so that a file may be called "-x".
std::optional<Refusal> ReadOptionsAndFiles(std::span<const std::string_view> arguments,
                                           std::size_t first, std::vector<std::string>& files,
                                           const OptionReader& option) {
    bool filesOnly = false;
    // The option reader advances `at` too, so an option's value is not seen here: in "--project 3
    // a.dat" the reader leaves `at` on "3" and the loop goes on with "a.dat".
    for (std::size_t at = first; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        // A lone "-" goes to the option reader and is refused as unknown; an empty argument counts
        // as a file name.
        if (filesOnly || !argument.starts_with("-")) {
            files.emplace_back(argument);
        } else if (argument == "--") {
            filesOnly = true;
        } else if (std::optional<Refusal> refusal = option(at)) {
            return refusal;
        }
    }
    return std::nullopt;
}

// Digits only, all of them.
std::optional<unsigned> DigitsOf(std::string_view text, std::size_t length) {
    unsigned value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no sign or leading blank for an unsigned and fails on empty text; the end
    // check refuses a rest, as in "12a". The length includes leading zeros, so "007" fails where
    // two digits are allowed.
    if (fault != std::errc{} || end != text.data() + text.size() || text.size() > length)
        return std::nullopt;
    return value;
}

// TT.MM.JJJJ as GANDELOR asks for a day (leading zeros optional), or ISO's JJJJ-MM-TT.
std::optional<year_month_day> DayFromText(std::string_view text) {
    const bool iso = text.find('-') != std::string_view::npos;
    const char mark = iso ? '-' : '.';
    const std::size_t one = text.find(mark);
    // Without a first mark the second search is skipped, as npos + 1 would wrap to 0. A third mark
    // stays in the last part, where DigitsOf refuses it: "1.2.2024.5" leaves "2024.5".
    const std::size_t two = one == std::string_view::npos ? one : text.find(mark, one + 1);
    if (two == std::string_view::npos) return std::nullopt;
    const std::string_view parts[] = {text.substr(0, one), text.substr(one + 1, two - one - 1),
                                      text.substr(two + 1)};
    const std::string_view dayPart = iso ? parts[2] : parts[0];
    const std::string_view yearPart = iso ? parts[0] : parts[2];
    const auto dayNumber = DigitsOf(dayPart, 2);
    const auto monthNumber = DigitsOf(parts[1], 2);
    const auto yearNumber = DigitsOf(yearPart, 4);
    // "1.2.24" is refused rather than read as the year 24. "1.2.2024" passes, but "2024-2-1" does
    // not, since ISO needs both digits.
    if (!dayNumber || !monthNumber || !yearNumber || yearPart.size() != 4 ||
        (iso && (dayPart.size() != 2 || parts[1].size() != 2)))
        return std::nullopt;
    const year_month_day date{year(static_cast<int>(*yearNumber)), month(*monthNumber),
                              day(*dayNumber)};
    // Numbers of the right width can still name no day: 31.02.2024 and a month 13 end here.
    if (!date.ok()) return std::nullopt;
    return date;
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
    const auto option = [&](std::size_t& at) -> std::optional<Refusal> {
        const std::string_view argument = arguments[at];
        if (argument == "--project") {
            // The step comes before the read, so arguments[at] is touched only if it exists. The
            // next argument is the value whatever it looks like: "--project --open" hands "--open"
            // to NumberFromText.
            if (++at == arguments.size()) return Refused("Projektparameter fehlt !");
            const auto number = NumberFromText(arguments[at]);
            if (!number) return Refused("Projektparameter mu\u00df numerisch sein !");
            request.Projects.push_back(*number);
        } else if (argument == "--open") {
            request.OpenOnly = true;
        } else if (argument == "--german") {
            request.German = true;
        } else {
            return UnknownOption(argument);
        }
        return std::nullopt;
    };
    if (auto refusal = ReadOptionsAndFiles(arguments, 1, request.Files, option)) return *refusal;
    if (request.German && request.Format != ExportFormat::Csv)
        return Refused("--german gilt nur f\u00fcr das Format csv.");
    return request;
}

GandelorRun StatusRunOf(std::span<const std::string_view> arguments) {
    StatusRequest request;
    for (const std::string_view argument : arguments) {
        // A file name is refused here too, with the message for an unknown option.
        if (argument != "--json") return UnknownOption(argument);
        request.Json = true;
    }
    return request;
}

GandelorRun SummaryRunOf(std::span<const std::string_view> arguments) {
    SummaryRequest request;
    const auto option = [&](std::size_t& at) -> std::optional<Refusal> {
        const std::string_view argument = arguments[at];
        const auto period =
            std::ranges::find(Periods, argument, &decltype(Periods)::value_type::first);
        if (period != Periods.end()) {
            request.Period = period->second;
        } else if (argument == "--from" || argument == "--to") {
            if (++at == arguments.size())
                return Refused("Nach " + std::string(argument) + " fehlt das Datum (TT.MM.JJJJ).");
            const std::optional<year_month_day> day = DayFromText(arguments[at]);
            if (!day)
                return Refused("Ung\u00fcltiges Datum \u201e" + std::string(arguments[at]) +
                               "\u201c: TT.MM.JJJJ oder JJJJ-MM-TT.");
            (argument == "--from" ? request.From : request.To) = day;
        } else if (argument == "--json") {
            request.Json = true;
        } else {
            return UnknownOption(argument);
        }
        return std::nullopt;
    };
    if (auto refusal = ReadOptionsAndFiles(arguments, 0, request.Files, option)) return *refusal;
    // Tested after the walk because --to may stand before --from. Equal days pass as a range of
    // one day, and a missing bound leaves the range open on that side.
    if (request.From && request.To && *request.From > *request.To)
        return Refused("Der Zeitraum ist leer: --from liegt nach --to.");
    return request;
}

}  // namespace gandelor::cli
