/*
 * Chooses what a run of gandelor does from its first argument and returns it as one GandelorRun
 * value, which the caller then acts on. The modes with parameters of their own are passed on to
 * ExportRunOf, StatusRunOf, SummaryRunOf, InvoiceRunOf and InvoiceListRunOf, without the option
 * that selected them. The remaining options stand alone and are decided here. A command line that
 * fits none of these is refused with the whole usage text, while the parsers called from here
 * answer a wrong detail with a single line.
 */
#include "cli/GandelorCommandLine.h"

#include "cli/ExportCommandLine.h"
#include "cli/InvoiceCommandLine.h"
#include "release/Release.h"

namespace gandelor::cli {

namespace {

// Serves both as the answer to --help and as the text of the general refusal. The option lists
// repeat what the parsers accept, so a new option or export format has to be added here as well.
constexpr std::string_view Usage =
    "Aufruf: gandelor [--help | --version | --archive]\n"
    "        gandelor --export csv|json|timeclock [--project N]... [--open] [--german]\n"
    "                 [--] [ARCHIVDATEI]...\n"
    "        gandelor --status [--json]\n"
    "        gandelor --summary [--week | --month | --year] [--from TT.MM.JJJJ]\n"
    "                 [--to TT.MM.JJJJ] [--json] [--] [ARCHIVDATEI]...\n"
    "        gandelor --invoice N [BLOCK] [--per-day] [--correction]\n"
    "        gandelor --invoices [--json]\n"
    "        gandelor --settings\n"
    "Zeiterfassung je Projekt mit Abrechnung, im Terminal (80 x 25). Die Daten stehen\n"
    "in GANDELOR.DAT im aktuellen Verzeichnis oder in der Datei, die GANDELOR_DATA\n"
    "nennt. Im Men\u00fc w\u00e4hlen Funktionstasten, Cursortasten mit Enter oder die Maus;\n"
    "Alt-F1 zeigt die Hilfe. Jede \u00c4nderung wird sofort gespeichert; F10 beendet.\n"
    "--archive legt die abgerechneten Eintr\u00e4ge jedes Projekts (bis zur letzten\n"
    "Abrechnungsmarkierung) in eine neue Datei im Ordner GANDELOR-Archiv neben der\n"
    "Datendatei und r\u00fcckt die \u00fcbrigen nach vorn; ohne Bildschirm.\n"
    "--settings zeigt die Einstellungen aus GANDELOR.toml neben der Datendatei\n"
    "(W\u00e4hrung, Runden, lange_laufzeit) und woher sie kommen. Mit einer fehlerhaften\n"
    "GANDELOR.toml endet jeder Aufruf au\u00dfer --help und --version mit Exit-Code 2.\n"
    "--export gibt die Eintr\u00e4ge mit Dauer, Lohn und Saldo aus, wie der Bericht sie\n"
    "rechnet: --project w\u00e4hlt Projekte (sonst alle mit Eintr\u00e4gen), --open nur die\n"
    "noch nicht abgerechneten, --german CSV f\u00fcr deutsche Tabellenprogramme;\n"
    "genannte Archivdateien kommen vor der Datendatei. --status zeigt die laufenden\n"
    "Projekte (Exit-Code 0, wenn eines l\u00e4uft, sonst 1), mit \u201evergessen?\u201c eines,\n"
    "das l\u00e4nger als lange_laufzeit l\u00e4uft oder an einem fr\u00fcheren Tag begann.\n"
    "--summary zeigt Stunden und Betr\u00e4ge je Projekt und Woche, Monat (ohne Angabe)\n"
    "oder Jahr, aus den beendeten Eintr\u00e4gen, die in --from bis --to beginnen; --json\n"
    "f\u00fcr Skripte. Alle drei schreiben keine Datei.\n"
    "--invoice stellt f\u00fcr den abgerechneten Block BLOCK von Projekt N (gez\u00e4hlt ab 1;\n"
    "ohne Angabe den letzten ohne Rechnung) eine E-Rechnung (XRechnung 3.0) im Ordner\n"
    "GANDELOR-Rechnungen neben der Datendatei aus, fortlaufend nummeriert; Verk\u00e4ufer,\n"
    "Kunde und Steuer aus GANDELOR.toml. --per-day fasst je Tag und Satz zusammen. Derselbe\n"
    "Block gibt dieselbe Rechnung zur\u00fcck; hat er sich ge\u00e4ndert, stellt --correction\n"
    "eine Korrekturrechnung aus. --invoices listet die ausgestellten Rechnungen.\n";

}  // namespace

GandelorRun GandelorRunOf(std::span<const std::string_view> arguments) {
    if (arguments.empty()) return Interactive{};
    const std::string_view option = arguments.front();
    // Options are compared as whole words, so "--invoice" does not catch "--invoices" and the
    // order of these tests is free. subspan(1) is valid because the empty line was handled above;
    // it may be empty itself, and each parser decides what that means: ExportRunOf refuses it,
    // StatusRunOf accepts it.
    if (option == "--export") return ExportRunOf(arguments.subspan(1));
    if (option == "--status") return StatusRunOf(arguments.subspan(1));
    if (option == "--summary") return SummaryRunOf(arguments.subspan(1));
    if (option == "--invoice") return InvoiceRunOf(arguments.subspan(1));
    if (option == "--invoices") return InvoiceListRunOf(arguments.subspan(1));
    // The size is part of the condition, so "--archive x" does not start an archive run but falls
    // through to the refusal at the end. The same holds for the three options below.
    if (arguments.size() == 1 && option == "--archive") return Archive{};
    if (arguments.size() == 1 && option == "--settings") return ShowSettings{};
    if (arguments.size() == 1 && option == "--help") return Answer{std::string(Usage)};
    if (arguments.size() == 1 && option == "--version")
        return Answer{"gandelor " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) +
                      ")\n"};
    return Refusal{std::string(Usage)};
}

}  // namespace gandelor::cli
