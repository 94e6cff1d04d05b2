/*
 * Answers a help or version request with a finished text, or with nothing when the first parameter
 * is neither, so that the caller can go on to read a command.
 */
#include "batch/ProgramOptions.h"

#include "release/Release.h"

namespace gandelor {

namespace {

constexpr std::string_view Help =
    "Aufruf: gandelko b PROJEKT | e PROJEKT [SATZ] | --help | --version\n"
    "Stempelt den Beginn (b) oder das Ende (e) eines Projekts mit Datum und Uhrzeit\n"
    "in GANDELOR.DAT im aktuellen Verzeichnis (oder in der Datei, die GANDELOR_DATA\n"
    "nennt); das Ende bekommt den Verrechnungssatz SATZ (ohne Angabe Satz 1).\n"
    "Projekte und S\u00e4tze z\u00e4hlen ab 1 wie in GANDELOR; ein $ vor der Zahl liest\n"
    "sie hexadezimal. Ohne Parameter: die Aufrufhilfe.\n"
    "Exit-Status: 0 ausgef\u00fchrt, 1 abgelehnt, 2 GANDELOR.DAT fehlt oder ist\n"
    "unbrauchbar, 3 GANDELOR.DAT ist von GANDELOR belegt (oder 30 s lang von anderen\n"
    "GANDELKO-L\u00e4ufen), 4 Programmfehler oder zu wenig Arbeitsspeicher.\n";

}  // namespace

std::optional<std::string> OptionAnswer(std::span<const std::string_view> parameters) {
    // An empty span has no front() to compare, so a call without parameters leaves here.
    if (parameters.empty()) return std::nullopt;
    if (parameters.front() == "--help") return std::string(Help);
    if (parameters.front() == "--version")
        return "gandelko " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) + ")\n";
    return std::nullopt;
}

}  // namespace gandelor
