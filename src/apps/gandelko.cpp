// GANDELKO: stamps a project begin or end in the data file from the command line.

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "archive/ArchiveRun.h"
#include "batch/Gandelko.h"
#include "batch/ProgramOptions.h"
#include "database/DataFilePath.h"
#include "platform/ConsoleBackend.h"
#include "platform/InternalFailure.h"

int main(int argc, char** argv) {
    using namespace gandelor;
    const std::vector<std::string_view> parameters(argv + 1, argv + argc);
    if (const auto answer = OptionAnswer(parameters)) {
        std::fwrite(answer->data(), 1, answer->size(), stdout);
        return static_cast<int>(ExitCode::Done);
    }
    // Beyond the file size limit a write fails and the save is reported like any other failure.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::ConsoleBackend console;
    platform::InstallBackend(console);
    try {
        FinishInterruptedArchive(DataFilePath());
        return static_cast<int>(RunGandelko(parameters, DataFilePath()));
    } catch (const std::exception& failure) {
        // The data file's problems are answered inside; what comes here is none of them.
        std::cerr << platform::InternalFailureMessage("GANDELKO", failure) << '\n';
        return static_cast<int>(ExitCode::InternalFailure);
    }
}
