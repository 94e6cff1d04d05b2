// GANDELKO: stamps a project begin or end in GANDELOR.DAT from the command line.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "batch/Gandelko.h"
#include "batch/ProgramOptions.h"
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
        return static_cast<int>(RunGandelko(parameters));
    } catch (const std::exception& failure) {
        // The data file's problems are answered inside; what comes here is none of them.
        std::cerr << platform::InternalFailureMessage("GANDELKO", failure) << '\n';
        return static_cast<int>(ExitCode::InternalFailure);
    }
}
