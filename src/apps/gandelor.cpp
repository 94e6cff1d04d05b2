// GANDELOR on the terminal it is started in.

#include <csignal>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/ArchiveCommand.h"
#include "archive/ArchiveRun.h"
#include "database/DataFileAnswer.h"
#include "database/DataFilePath.h"
#include "export/ExportCommandLine.h"
#include "export/ScreenlessModes.h"
#include "platform/ConsoleBackend.h"
#include "platform/Cp437.h"
#include "platform/EndRequested.h"
#include "platform/InternalFailure.h"
#include "platform/terminal/TerminalBackend.h"
#include "release/Release.h"
#include "shell/Gandelor.h"

namespace {

using namespace gandelor;

// The terminal back end for as long as it lives; the terminal is given back when it goes.
class InstalledTerminal {
  public:
    InstalledTerminal() { platform::InstallBackend(terminal_); }
    ~InstalledTerminal() { platform::UninstallBackend(); }
    InstalledTerminal(const InstalledTerminal&) = delete;
    InstalledTerminal& operator=(const InstalledTerminal&) = delete;

  private:
    platform::TerminalBackend terminal_;
};

constexpr std::string_view Usage =
    "Aufruf: gandelor [--help | --version | --archive]\n"
    "        gandelor --export csv|json|timeclock [--project N]... [--open] [--german]\n"
    "                 [--] [ARCHIVDATEI]...\n"
    "        gandelor --status [--json]\n"
    "Zeiterfassung je Projekt mit Abrechnung, im Terminal (80 x 25). Die Daten stehen\n"
    "in GANDELOR.DAT im aktuellen Verzeichnis oder in der Datei, die GANDELOR_DATA\n"
    "nennt. Im Men\u00fc w\u00e4hlen Funktionstasten, Cursortasten mit Enter oder die Maus;\n"
    "Alt-F1 zeigt die Hilfe, F10 speichert und beendet.\n"
    "--archive legt die abgerechneten Eintr\u00e4ge jedes Projekts (bis zur letzten\n"
    "Abrechnungsmarkierung) in eine neue Datei im Ordner GANDELOR-Archiv neben der\n"
    "Datendatei und r\u00fcckt die \u00fcbrigen nach vorn; ohne Bildschirm.\n"
    "--export gibt die Eintr\u00e4ge mit Dauer, Lohn und Saldo aus, wie der Bericht sie\n"
    "rechnet: --project w\u00e4hlt Projekte (sonst alle mit Eintr\u00e4gen), --open nur die\n"
    "noch nicht abgerechneten, --german CSV f\u00fcr deutsche Tabellenprogramme;\n"
    "genannte Archivdateien kommen vor der Datendatei. --status zeigt die laufenden\n"
    "Projekte (Exit-Code 0, wenn eines l\u00e4uft, sonst 1). Beide schreiben keine Datei.\n";

// --archive draws no screen: the plain console serves the lock's waits and the clock.
int ArchiveWithoutScreen() {
    platform::ConsoleBackend console;
    platform::InstallBackend(console);
    const ExitCode code = RunArchiveCommand(DataFilePath(), std::cout, std::cerr);
    platform::UninstallBackend();
    return static_cast<int>(code);
}

// The command-line options: their answer or a mode without a screen, with the exit code.
int AnswerOptions(std::span<char* const> options) {
    const std::string_view option = options.front();
    if (options.size() == 1 && option == "--archive") return ArchiveWithoutScreen();
    if (options.size() == 1 && option == "--version") {
        std::cout << "gandelor " << ReleaseVersion << " (" << ReleaseDate << ")\n";
        return 0;
    }
    const bool asked = options.size() == 1 && option == "--help";
    (asked ? std::cout : std::cerr) << Usage;
    return asked ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Beyond the file size limit a write fails and the save is reported like any other failure.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 1 && IsScreenlessMode(argv[1])) {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        return static_cast<int>(
            RunScreenlessMode(arguments, DataFilePath(), std::cout, std::cerr, LocalClockStamp()));
    }
    if (argc > 1) return AnswerOptions({argv + 1, static_cast<std::size_t>(argc - 1)});
    try {
        const InstalledTerminal terminal;
        FinishInterruptedArchive(DataFilePath());
        return RunGandelor();
    } catch (const DataFileError& failure) {
        const DataFileAnswer answer = AnswerTo(failure, DataFilePath(), Teller::Screen);
        std::cerr << answer.Message << '\n';
        return static_cast<int>(answer.Exit);
    } catch (const platform::EndRequested&) {
        return 0;  // asked to end before the data file was open: nothing to save
    } catch (const std::exception& error) {
        if (platform::IsProgramFault(error)) {
            std::cerr << platform::InternalFailureMessage("GANDELOR", error) << '\n';
            return static_cast<int>(ExitCode::InternalFailure);
        }
        // No terminal to run in.
        std::cerr << "GANDELOR: " << platform::Cp437ToUtf8(error.what()) << '\n';
        return 1;
    }
}
