#pragma once
// A built program run as a shell script runs it: in a given directory, with nothing on standard
// input, standard output and standard error each caught in a file there.
//
//     const pid_t child = StartProgram("gandelko", {"b", "3"}, directory.Path());
//     const ScriptOutcome outcome = FinishProgram(child, directory.Path());
//     EXPECT_EQ(outcome.Exit, 0);

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gandelor::test {

struct ScriptOutcome {
    int Exit = -1;        // -1 when the program ended by a signal
    std::string Printed;  // standard output
    std::string Shown;    // standard error
};

// `run` tells the files of programs started at once apart; `launcher` (a command and its options,
// e.g. a setpriv) starts the program where one is given.
pid_t StartProgram(const std::string& name, const std::vector<std::string>& parameters,
                   const std::filesystem::path& directory, int run = 0,
                   const std::vector<std::string>& launcher = {});
ScriptOutcome FinishProgram(pid_t child, const std::filesystem::path& directory, int run = 0);
ScriptOutcome RunProgram(const std::string& name, const std::vector<std::string>& parameters,
                         const std::filesystem::path& directory,
                         const std::vector<std::string>& launcher = {});

}  // namespace gandelor::test
