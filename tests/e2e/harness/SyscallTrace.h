#pragma once
// A built program run under strace, and its trace read back as calls on files: which open file a
// call works on, and the paths strace -y resolves, so that tests can check the order in which
// bytes and names reach the disk.
//
//     const SyscallTrace traced = TraceProgram("gandelko", "b 1", folder);
//     for (const TracedCall& call : traced.Calls)
//         if (IsFlush(call) && call.Path == folder) ...

#include <filesystem>
#include <string>
#include <vector>

namespace gandelor::test {

// One successful call. Calls with one File work on one opening of a file, even where the system
// gives its descriptor number to another file later; an unnamed file is known by it alone.
struct TracedCall {
    std::string Name;
    int File = -1;
    std::filesystem::path Path;  // of the descriptor; for a rename, link or unlink its (new) name
    std::filesystem::path From;  // a rename's or a link's old name, where it has one
};

struct SyscallTrace {
    int Exit = -1;
    std::string Text;  // for failure messages
    std::vector<TracedCall> Calls;
};

bool TracingPossible();

// fsync or fdatasync.
bool IsFlush(const TracedCall& call);

// Run in `folder`, whose relative names the trace resolves against.
SyscallTrace TraceProgram(const std::string& program, const std::string& parameters,
                          const std::filesystem::path& folder);

}  // namespace gandelor::test
