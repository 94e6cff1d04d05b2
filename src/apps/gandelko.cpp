// GANDELKO: stamps a project begin or end in the data file from the command line.

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/ArchiveRun.h"
#include "batch/BatchSettings.h"
#include "batch/Gandelko.h"
#include "cli/GandelkoCommandLine.h"
#include "cli/Overloaded.h"
#include "database/DataFile.h"
#include "platform/ConsoleBackend.h"
#include "platform/InternalFailure.h"

namespace {

using namespace gandelor;

ExitCode OnConsole(const GandelkoCommand& command) {
    // Beyond the file size limit a write fails and the save is reported like any other failure.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::ConsoleBackend console;
    platform::InstallBackend(console);
    try {
        // The usage screen is GANDELKO's help: it needs no settings.
        if (!std::holds_alternative<UsageScreen>(command)) {
            if (const std::optional<ExitCode> refused = RefusalOfSettings(DataFilePath()))
                return *refused;
        }
        FinishInterruptedArchive(DataFilePath(), {.Wait = platform::Pause});
        return RunGandelko(command, DataFilePath());
    } catch (const std::exception& failure) {
        // The data file's problems are answered inside; what comes here is none of them.
        std::cerr << platform::InternalFailureMessage("GANDELKO", failure) << '\n';
        return ExitCode::InternalFailure;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> parameters(argv + 1, argv + argc);
    return static_cast<int>(
        std::visit(cli::Overloaded{
                       [](const cli::Answer& answer) {
                           std::fwrite(answer.Text.data(), 1, answer.Text.size(), stdout);
                           return ExitCode::Done;
                       },
                       [](const GandelkoCommand& command) { return OnConsole(command); },
                   },
                   cli::GandelkoRunOf(parameters)));
}
