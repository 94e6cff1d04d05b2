#include "cli/GandelkoCommandLine.h"

#include <cstdint>
#include <optional>
#include <string>

#include "batch/BatchMessages.h"
#include "database/NumberFromText.h"
#include "release/Release.h"

namespace gandelor::cli {

namespace {

constexpr std::string_view Help =
    "Aufruf: gandelko b PROJEKT | e PROJEKT [SATZ] | --help | --version\n"
    "Stempelt den Beginn (b) oder das Ende (e) eines Projekts mit Datum und Uhrzeit\n"
    "in GANDELOR.DAT im aktuellen Verzeichnis (oder in der Datei, die GANDELOR_DATA\n"
    "nennt); das Ende bekommt den Verrechnungssatz SATZ (ohne Angabe Satz 1).\n"
    "Projekte und S\u00e4tze z\u00e4hlen ab 1 wie in GANDELOR; ein $ vor der Zahl liest\n"
    "sie hexadezimal. Ohne Parameter: die Aufrufhilfe. GANDELKO arbeitet auch,\n"
    "w\u00e4hrend GANDELOR offen ist.\n"
    "Exit-Status: 0 ausgef\u00fchrt, 1 abgelehnt, 2 GANDELOR.DAT fehlt oder ist\n"
    "unbrauchbar, 3 GANDELOR.DAT war 30 s lang von anderen Programmen belegt,\n"
    "4 Programmfehler oder zu wenig Arbeitsspeicher.\n";

// B PROJEKT or E PROJEKT [SATZ]; the parameter checks in their fixed order.
GandelkoCommand StampOf(std::span<const std::string_view> parameters, bool begin) {
    if (parameters.size() > 3 || (begin && parameters.size() == 3))
        return RefusedParameters{TooManyParametersMessage};
    if (parameters.size() == 1) return RefusedParameters{ProjectParameterMissingMessage};
    const std::optional<std::int32_t> project = NumberFromText(parameters[1]);
    if (!project) return RefusedParameters{ProjectNotNumericMessage};
    if (begin) return BeginStamp{*project};
    std::optional<std::int32_t> rate = 1;
    if (parameters.size() == 3) rate = NumberFromText(parameters[2]);
    if (!rate) return RefusedParameters{RateNotNumericMessage};
    return EndStamp{*project, *rate};
}

GandelkoCommand CommandOf(std::span<const std::string_view> parameters) {
    if (parameters.empty()) return UsageScreen{};
    const std::string_view command = parameters.front();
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
    if (!parameters.empty() && parameters.front() == "--help") return Answer{std::string(Help)};
    if (!parameters.empty() && parameters.front() == "--version")
        return Answer{"gandelko " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) +
                      ")\n"};
    return CommandOf(parameters);
}

}  // namespace gandelor::cli
