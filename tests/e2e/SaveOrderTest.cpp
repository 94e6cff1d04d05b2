// The save as the kernel sees it, traced by strace: the new copy is written and flushed before it
// takes the data file's name, and the folder is flushed after, so that a crash at any moment
// leaves the old or the whole new file under that name.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

// One traced call, with the descriptor and the path strace -y gives it.
struct Call {
    std::string Name;
    int Descriptor = -1;
    std::string Path;  // of the descriptor; for a rename its new name
};

// Successful calls only: a failed fsync makes nothing durable.
std::vector<Call> ParseTrace(const std::string& trace) {
    static const std::regex onDescriptor(
        R"re(^\d+ +(write|fsync|fdatasync)\((\d+)<([^>]*)>.* = \d+$)re");
    static const std::regex rename(R"re(^\d+ +(rename\w*)\(.*"([^"]*)"[^"]*\) += 0$)re");
    std::vector<Call> calls;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, onDescriptor))
            calls.push_back({match[1], std::stoi(match[2]), match[3]});
        else if (std::regex_match(line, match, rename))
            calls.push_back({match[1], -1, match[2]});
    }
    return calls;
}

int ShellExit(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What is wrong with the order of the save in the trace, if anything.
std::optional<std::string> OrderFault(const std::vector<Call>& calls, const fs::path& folder) {
    const auto isSync = [](const Call& call) {
        return call.Name == "fsync" || call.Name == "fdatasync";
    };
    std::size_t rename = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].Name.starts_with("rename") &&
            fs::path(calls[i].Path).filename() == "GANDELOR.DAT")
            rename = i;
    if (rename == calls.size()) return "no rename onto GANDELOR.DAT";
    // The new copy: the file in the folder written last before the rename.
    std::optional<std::size_t> lastWrite;
    for (std::size_t i = 0; i < rename; ++i)
        if (calls[i].Name == "write" && fs::path(calls[i].Path).parent_path() == folder)
            lastWrite = i;
    if (!lastWrite) return "no write of the new copy before the rename";
    bool copyFlushed = false;
    for (std::size_t i = *lastWrite + 1; i < rename; ++i)
        copyFlushed |= isSync(calls[i]) && calls[i].Descriptor == calls[*lastWrite].Descriptor;
    if (!copyFlushed) return "the new copy is not flushed between its last write and the rename";
    for (std::size_t i = rename + 1; i < calls.size(); ++i)
        if (isSync(calls[i]) && fs::path(calls[i].Path) == folder) return std::nullopt;
    return "the folder is not flushed after the rename";
}

TEST(SaveOrder, CopyWrittenAndFlushedThenRenamedThenTheFolderFlushed) {
    if (ShellExit("strace -qq -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace cannot trace here (ptrace not permitted)";
    const TempDirectory directory;
    const fs::path folder = fs::canonical(directory.Path());
    WriteRecordFile(folder / "GANDELOR.DAT", RecordBuilder().Projects(1).Rates({80}).Build());
    const fs::path trace = folder / "trace";
    // LeakSanitizer cannot run under a tracer: a sanitized build would fail for that alone.
    const int exit =
        ShellExit("cd '" + folder.string() + "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}" +
                  "detect_leaks=0\" strace -f -y -qq -o trace " +
                  "-e trace=write,fsync,fdatasync,rename,renameat,renameat2 '" +
                  ProgramPath("gandelko").string() + "' b 1 </dev/null >/dev/null 2>&1");
    const std::string traced = FileBytes(trace);
    ASSERT_EQ(exit, 0) << traced;
    EXPECT_EQ(OrderFault(ParseTrace(traced), folder), std::nullopt) << traced;
}

}  // namespace
}  // namespace gandelor::test
