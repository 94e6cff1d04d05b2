/*
 * Runs a program without a terminal and catches its output and error streams in two files in its
 * working directory. StartProgram returns while the child runs; FinishProgram waits for it, reads
 * both files and removes them. The two must be given the same directory and run number, and runs
 * that overlap in one directory need different numbers.
 */
#include "ScriptRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "PtyTerminal.h"
#include "RecordFile.h"

namespace gandelor::test {

namespace fs = std::filesystem;

namespace {
// Run 0 gives "printed-0" and "shown-0".
fs::path Caught(const fs::path& directory, const char* stream, int run) {
    return directory / (std::string(stream) + "-" + std::to_string(run));
}
}  // namespace

pid_t StartProgram(const std::string& name, const std::vector<std::string>& parameters,
                   const fs::path& directory, int run, const std::vector<std::string>& launcher) {
    const fs::path program = ProgramPath(name);
    const fs::path printed = Caught(directory, "printed", run);
    const fs::path shown = Caught(directory, "shown", run);
    const pid_t child = ::fork();
    if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        std::vector<char*> argv;
        // The launcher's words come first, so its first one is what gets executed; execv does not
        // search PATH, so it has to be a path.
        for (const std::string& part : launcher) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& parameter : parameters)
            argv.push_back(const_cast<char*>(parameter.c_str()));
        argv.push_back(nullptr);
        const int nothing = ::open("/dev/null", O_RDONLY);
        // Opened before the chdir, so a relative `directory` still resolves from the test's own
        // working directory.
        const int output = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errors = ::open(shown.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::chdir(directory.c_str()) != 0 || nothing < 0 || output < 0 || errors < 0)
            ::_exit(127);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(errors, STDERR_FILENO);
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    }
    return child;
}

ScriptOutcome FinishProgram(pid_t child, const fs::path& directory, int run) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A program killed by a signal gives -1, which no normal exit can.
    ScriptOutcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                          FileBytes(Caught(directory, "printed", run)),
                          FileBytes(Caught(directory, "shown", run))};
    fs::remove(Caught(directory, "printed", run));
    fs::remove(Caught(directory, "shown", run));
    return outcome;
}

ScriptOutcome RunProgram(const std::string& name, const std::vector<std::string>& parameters,
                         const fs::path& directory, const std::vector<std::string>& launcher) {
    return FinishProgram(StartProgram(name, parameters, directory, 0, launcher), directory);
}

}  // namespace gandelor::test
