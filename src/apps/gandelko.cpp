// GANDELKO: stamps a project begin or end in the data file from the command line.

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "archive/ArchiveRun.h"
#include "batch/Gandelko.h"
#include "batch/ProgramOptions.h"
#include "database/DataFilePath.h"
#include "platform/ConsoleBackend.h"

int main(int argc, char** argv) {
    using namespace gandelor;
    const std::vector<std::string_view> parameters(argv + 1, argv + argc);
    if (const auto answer = OptionAnswer(parameters)) {
        std::fwrite(answer->data(), 1, answer->size(), stdout);
        return static_cast<int>(ExitCode::Done);
    }
    platform::ConsoleBackend console;
    platform::InstallBackend(console);
    try {
        FinishInterruptedArchive(DataFilePath());
        return static_cast<int>(RunGandelko(parameters, DataFilePath()));
    } catch (const std::exception& failure) {
        platform::WriteLine();
        platform::WriteLine(failure.what());
        return static_cast<int>(ExitCode::FileProblem);
    }
}
