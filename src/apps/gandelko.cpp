// GANDELKO: stamps a project begin or end in GANDELOR.DAT from the command line.

#include <exception>
#include <string_view>
#include <vector>

#include "batch/Gandelko.h"
#include "platform/ConsoleBackend.h"

int main(int argc, char** argv) {
    using namespace gandelor;
    platform::ConsoleBackend console;
    platform::InstallBackend(console);
    const std::vector<std::string_view> parameters(argv + 1, argv + argc);
    try {
        return static_cast<int>(RunGandelko(parameters));
    } catch (const std::exception& failure) {
        platform::WriteLine();
        platform::WriteLine(failure.what());
        return static_cast<int>(ExitCode::FileProblem);
    }
}
