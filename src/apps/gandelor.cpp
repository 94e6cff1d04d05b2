// GANDELOR on the terminal it is started in.

#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "database/DataFile.h"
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
    "Aufruf: gandelor [--help | --version]\n"
    "Zeiterfassung je Projekt mit Abrechnung, im Terminal (80 x 25). Die Daten stehen\n"
    "in GANDELOR.DAT im aktuellen Verzeichnis. Im Men\u00fc w\u00e4hlen Funktionstasten,\n"
    "Cursortasten mit Enter oder die Maus; Alt-F1 zeigt die Hilfe, F10 speichert und\n"
    "beendet.\n";

// The answer to command-line options, with the exit code.
int AnswerOptions(std::span<char* const> options) {
    const std::string_view option = options.front();
    if (options.size() == 1 && option == "--version") {
        std::cout << "gandelor " << ReleaseVersion << " (" << ReleaseDate << ")\n";
        return 0;
    }
    const bool asked = options.size() == 1 && option == "--help";
    (asked ? std::cout : std::cerr) << Usage;
    return asked ? 0 : 1;
}

std::string Explanation(const DataFileError& error) {
    if (error.Problem() == DataFileProblem::Locked)
        return std::string(DataFileName) + " wird gerade von GANDELOR benutzt !";
    return platform::Cp437ToUtf8(error.what());
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int DataFileUnusable = 2;
    if (argc > 1) return AnswerOptions({argv + 1, static_cast<std::size_t>(argc - 1)});
    try {
        const InstalledTerminal terminal;
        return RunGandelor();
    } catch (const DataFileError& error) {
        std::cerr << Explanation(error) << '\n';
        return DataFileUnusable;
    } catch (const platform::EndRequested&) {
        return 0;  // asked to end before the data file was open: nothing to save
    } catch (const std::exception& error) {
        if (platform::IsProgramFault(error)) {
            std::cerr << platform::InternalFailureMessage("GANDELOR", error) << '\n';
            return platform::InternalFailureExit;
        }
        // No terminal to run in.
        std::cerr << "GANDELOR: " << platform::Cp437ToUtf8(error.what()) << '\n';
        return 1;
    }
}
