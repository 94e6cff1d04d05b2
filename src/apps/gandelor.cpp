// GANDELOR on the terminal it is started in, or one of its modes without a screen.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/ArchiveCommand.h"
#include "archive/ArchiveRun.h"
#include "cli/GandelorCommandLine.h"
#include "cli/Overloaded.h"
#include "database/DataFile.h"
#include "database/DataFileAnswer.h"
#include "database/PackedStamp.h"
#include "export/ScreenlessModes.h"
#include "invoice/InvoiceCommand.h"
#include "platform/Clock.h"
#include "platform/Cp437.h"
#include "platform/EndRequested.h"
#include "platform/InternalFailure.h"
#include "platform/terminal/TerminalBackend.h"
#include "settings/SettingsError.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsInForce.h"
#include "settings/SettingsListing.h"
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

ExitCode OnTerminal(const Settings& settings) {
    const SettingsInForce inForce(settings);
    try {
        const InstalledTerminal terminal;
        FinishInterruptedArchive(DataFilePath(), {.Wait = platform::Pause});
        return RunGandelor();
    } catch (const DataFileError& failure) {
        const DataFileAnswer answer = AnswerTo(failure, DataFilePath(), Teller::Screen);
        std::cerr << answer.Message << '\n';
        return answer.Exit;
    } catch (const platform::EndRequested&) {
        return ExitCode::Done;  // asked to end before the data file was open: nothing to save
    } catch (const std::exception& failure) {
        if (platform::IsProgramFault(failure)) {
            std::cerr << platform::InternalFailureMessage("GANDELOR", failure) << '\n';
            return ExitCode::InternalFailure;
        }
        // No terminal to run in.
        std::cerr << "GANDELOR: " << platform::Cp437ToUtf8(failure.what()) << '\n';
        return ExitCode::Refused;
    }
}

// The run with the settings beside the data file. A settings file that cannot be used ends it
// before any file is touched.
template <typename Run>
ExitCode WithSettings(Run run) {
    std::optional<LoadedSettings> loaded;
    try {
        loaded = LoadSettings(DataFilePath());
    } catch (const SettingsError& refused) {
        std::cerr << platform::Cp437ToUtf8(refused.what()) << '\n';
        return ExitCode::FileProblem;
    }
    return run(*loaded);
}

ExitCode Screenless(const ScreenlessRequest& request) {
    return WithSettings([&](const LoadedSettings& loaded) {
        return RunScreenlessMode(request, DataFilePath(), loaded.Values, std::cout, std::cerr,
                                 ClockStamp(platform::LocalTime()));
    });
}

ExitCode Invoices(const InvoiceModeRequest& request) {
    return WithSettings([&](const LoadedSettings& loaded) {
        return RunInvoiceMode(request, DataFilePath(), loaded.Values, std::cout, std::cerr,
                              ClockStamp(platform::LocalTime()));
    });
}

// Colour for a person at a terminal; none into a pipe or a file, on a terminal without colours,
// or for a user who set NO_COLOR.
bool ColourTerminal() {
    const char* noColour = std::getenv("NO_COLOR");
    const char* type = std::getenv("TERM");
    return ::isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0') &&
           type != nullptr && *type != '\0' && std::string_view(type) != "dumb";
}

}  // namespace

int main(int argc, char** argv) {
    // Beyond the file size limit a write fails and the save is reported like any other failure.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return static_cast<int>(
        std::visit(cli::Overloaded{
                       [](const cli::Interactive&) {
                           return WithSettings([](const LoadedSettings& loaded) {
                               return OnTerminal(loaded.Values);
                           });
                       },
                       [](const cli::Archive&) {
                           return WithSettings([](const LoadedSettings&) {
                               return RunArchiveCommand(DataFilePath(), std::cout, std::cerr,
                                                        ClockStamp(platform::LocalTime()));
                           });
                       },
                       [](const cli::ShowSettings&) {
                           return WithSettings([](const LoadedSettings& loaded) {
                               std::cout << SettingsListing(loaded);
                               return ExitCode::Done;
                           });
                       },
                       [](const ExportRequest& request) { return Screenless(request); },
                       [](const StatusRequest& request) { return Screenless(request); },
                       [](SummaryRequest request) {
                           request.Colour = ColourTerminal();
                           return Screenless(request);
                       },
                       [](const InvoiceRequest& request) { return Invoices(request); },
                       [](const InvoiceListRequest& request) { return Invoices(request); },
                       [](const cli::Answer& answer) {
                           std::cout << answer.Text;
                           return ExitCode::Done;
                       },
                       [](const cli::Refusal& refusal) {
                           std::cerr << refusal.Text;
                           return ExitCode::Refused;
                       },
                   },
                   cli::GandelorRunOf(arguments)));
}
