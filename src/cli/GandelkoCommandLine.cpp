/*
 * Turns gandelko's parameters into an Answer or a GandelkoCommand. GandelkoRunOf picks off --help
 * and --version, CommandOf chooses by the first letter, and StampOf reads the parameters of a
 * begin or an end. StampOf cuts the moment off the end first, since only then does the number of
 * parameters left tell whether a rate was given. A refused command line is a command as well,
 * RefusedParameters, which carries its message.
 */
#include "cli/GandelkoCommandLine.h"

#include <cstdint>
#include <optional>
#include <string>

#include "batch/BatchMessages.h"
#include "cli/LateMomentText.h"
#include "database/NumberFromText.h"
#include "release/Release.h"

namespace gandelor::cli {

namespace {

constexpr std::string_view Help =
    "Aufruf: gandelko b PROJEKT [ZEIT] | e PROJEKT [SATZ] [ZEIT] | --help | --version\n"
    "Stempelt den Beginn (b) oder das Ende (e) eines Projekts mit Datum und Uhrzeit\n"
    "in GANDELOR.DAT im aktuellen Verzeichnis (oder in der Datei, die GANDELOR_DATA\n"
    "nennt); das Ende bekommt den Verrechnungssatz SATZ (ohne Angabe Satz 1).\n"
    "Projekte und S\u00e4tze z\u00e4hlen ab 1 wie in GANDELOR; ein $ vor der Zahl liest\n"
    "sie hexadezimal. Ohne Parameter: die Aufrufhilfe.\n"
    "Mit ZEIT gilt ein vergessener Zeitpunkt statt jetzt: HH:MM (heute) oder\n"
    "TT.MM.JJJJ HH:MM, Sekunden 0. Abgelehnt wird ein Zeitpunkt in der Zukunft, vor\n"
    "dem letzten Stempel des Projekts (ein Ende: vor seinem Beginn) oder bis zum\n"
    "Ende des letzten abgerechneten Eintrags des Projekts.\n"
    "GANDELKO arbeitet auch, w\u00e4hrend GANDELOR offen ist.\n"
    "Exit-Status: 0 ausgef\u00fchrt, 1 abgelehnt, 2 GANDELOR.DAT fehlt oder ist\n"
    "unbrauchbar, 3 GANDELOR.DAT war 30 s lang von anderen Programmen belegt,\n"
    "4 Programmfehler oder zu wenig Arbeitsspeicher.\n";

// How many of the last parameters give a late stamp's moment, read by their look: a time
// "HH:MM" after the project, with a date "TT.MM.JJJJ" before it. Without a ":" in the last
// parameter there is none, so a command line without a moment reads as it always has.
std::size_t MomentWordCount(std::span<const std::string_view> parameters) {
    const auto holds = [](std::string_view parameter, char mark) {
        return parameter.find(mark) != std::string_view::npos;
    };
    const std::size_t count = parameters.size();
    // The command letter and the project have to stay in front, so a moment needs at least three
    // parameters.
    if (count < 3 || !holds(parameters[count - 1], ':')) return 0;
    // From four parameters on, the one before the time cannot be the project. "e 3 2 12:30" gives
    // 1 and leaves 2 as the rate; "e 3 01.02.2024 12:30" gives 2.
    return count >= 4 && holds(parameters[count - 2], '.') ? 2 : 1;
}

// B PROJEKT [ZEIT] or E PROJEKT [SATZ] [ZEIT]; the parameter checks in their fixed order, the
// moment's last.
GandelkoCommand StampOf(std::span<const std::string_view> parameters, bool begin) {
    const std::size_t momentWords = MomentWordCount(parameters);
    const std::span<const std::string_view> moment = parameters.last(momentWords);
    parameters = parameters.first(parameters.size() - momentWords);
    // Counted without the moment: "e 3 2 12:30" leaves three, the most an end takes. "b 3 2" also
    // has three and is refused, because a begin takes no rate.
    if (parameters.size() > 3 || (begin && parameters.size() == 3))
        return RefusedParameters{TooManyParametersMessage};
    // The command letter is still there: CommandOf handles an empty line, and MomentWordCount
    // leaves at least two parameters when it finds a moment.
    if (parameters.size() == 1) return RefusedParameters{ProjectParameterMissingMessage};
    const std::optional<std::int32_t> project = NumberFromText(parameters[1]);
    if (!project) return RefusedParameters{ProjectNotNumericMessage};
    std::optional<std::int32_t> rate = 1;
    if (parameters.size() == 3) rate = NumberFromText(parameters[2]);
    if (!rate) return RefusedParameters{RateNotNumericMessage};
    std::optional<LateMoment> at;
    if (!moment.empty()) {
        const auto late = LateMomentOf(moment);
        if (const auto* refused = std::get_if<RefusedParameters>(&late)) return *refused;
        at = std::get<LateMoment>(late);
    }
    if (begin) return BeginStamp{*project, at};
    return EndStamp{*project, *rate, at};
}

GandelkoCommand CommandOf(std::span<const std::string_view> parameters) {
    if (parameters.empty()) return UsageScreen{};
    const std::string_view command = parameters.front();
    // Only the first character counts, so "beginn" is read like "b". An empty parameter becomes
    // '\0' and ends in the syntax refusal.
    const char letter = command.empty() ? '\0' : command.front();
    switch (letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter) {
        case 'B':
            return StampOf(parameters, true);
        case 'E':
            return StampOf(parameters, false);
        case 'I':
            return HiddenBatchMessage{};
        case 'K':
            return ZeroLine{};
        default:
            return RefusedParameters{SyntaxMessage};
    }
}

}  // namespace

GandelkoRun GandelkoRunOf(std::span<const std::string_view> parameters) {
    // Tested before CommandOf, which would refuse the leading "-" as a syntax error. Parameters
    // after --help or --version are ignored.
    if (!parameters.empty() && parameters.front() == "--help") return Answer{std::string(Help)};
    if (!parameters.empty() && parameters.front() == "--version")
        return Answer{"gandelko " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) +
                      ")\n"};
    return CommandOf(parameters);
}

}  // namespace gandelor::cli
