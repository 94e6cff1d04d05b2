/*
 * Both functions run a program through RunProgram with the shim preloaded by environment variables
 * that the child inherits. The test's own process was loaded without the shim, so its calls go
 * through untouched.
 */
#include "FaultedRun.h"

#include <fstream>

#include "RecordFile.h"
#include "ScopedEnvironment.h"

namespace gandelor::test {

namespace fs = std::filesystem;

ScriptOutcome RunWithFault(const std::string& name, const std::vector<std::string>& parameters,
                           const fs::path& directory, const CallFault& fault) {
    // Set in this process only for the child to take along: the test's own calls stay whole.
    const ScopedEnvironment preload("LD_PRELOAD", FAULT_SHIM_LIBRARY);
    // {"fsync", 3, "EIO"} becomes "fsync:3:EIO", and with AndLater "fsync:3+:EIO".
    const ScopedEnvironment planned("GANDELOR_FAULT",
                                    fault.Function + ":" + std::to_string(fault.Call) +
                                        (fault.AndLater ? "+:" : ":") + fault.Error);
    return RunProgram(name, parameters, directory);
}

CallCounts CountCalls(const std::string& name, const std::vector<std::string>& parameters,
                      const fs::path& directory) {
    // A directory of its own, so that no extra file turns up in the program's working directory.
    const TempDirectory counts;
    const fs::path file = counts / "counts";
    {
        const ScopedEnvironment preload("LD_PRELOAD", FAULT_SHIM_LIBRARY);
        const ScopedEnvironment counted("GANDELOR_FAULT_COUNT", file.string());
        RunProgram(name, parameters, directory);
    }
    // A function without a line gets no entry, so calls.at() throws for it.
    CallCounts calls;
    std::ifstream lines(file);
    std::string function;
    long count = 0;
    while (lines >> function >> count) calls[function] = count;
    return calls;
}

}  // namespace gandelor::test
