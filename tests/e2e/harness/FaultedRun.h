#pragma once
// A built program run as ScriptRun.h runs it, with the fault shim preloaded into it alone: one
// chosen call fails (or the process is killed at it), or every call is counted.
//
//     const CallCounts calls = CountCalls("gandelko", {"b", "1"}, directory.Path());
//     const ScriptOutcome run =
//         RunWithFault("gandelko", {"b", "1"}, directory.Path(), {"fsync", calls.at("fsync"),
//         "EIO"});

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ScriptRun.h"

namespace gandelor::test {

struct CallFault {
    std::string Function;   // as the shim names it: open, fsync, rename, ...
    long Call = 1;          // counted from 1
    std::string Error;      // EIO, ENOSPC, ...; KILL kills the process at the call, before it
    bool AndLater = false;  // every later call fails too
};

using CallCounts = std::map<std::string, long>;  // the functions called, each with its calls

ScriptOutcome RunWithFault(const std::string& name, const std::vector<std::string>& parameters,
                           const std::filesystem::path& directory, const CallFault& fault);
CallCounts CountCalls(const std::string& name, const std::vector<std::string>& parameters,
                      const std::filesystem::path& directory);

}  // namespace gandelor::test
