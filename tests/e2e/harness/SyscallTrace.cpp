/*
 * Runs a program under strace through the shell and turns the trace text into TracedCall records.
 * TraceProgram builds the command line, reads the trace file back and hands its text to
 * ParseTrace, which goes through the lines in order. On the way it keeps a table from descriptor
 * number to File, so that a later write or flush is tied to the opening it works on, not merely to
 * a number the system may give out again.
 */
#include "SyscallTrace.h"

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "PtyTerminal.h"
#include "RecordFile.h"

namespace gandelor::test {

namespace {

namespace fs = std::filesystem;

// ParseTrace sorts these by the start of their names: a call that is no open, rename, link or
// unlink is read as having its descriptor first. A call added here must fit one of those forms.
constexpr const char* TracedCalls =
    "open,openat,write,fsync,fdatasync,rename,renameat,renameat2,link,linkat,unlink,unlinkat";

// std::system gives a wait status, not an exit code; a shell that did not exit by itself counts as
// -1.
int ShellExit(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An absolute name replaces the folder. Dots are resolved in the text alone, so names already gone
// from the disk still work.
fs::path InFolder(const fs::path& folder, const std::string& name) {
    return (folder / name).lexically_normal();
}

std::vector<std::string> QuotedArguments(const std::string& arguments) {
    static const std::regex quoted(R"re("([^"]*)")re");
    std::vector<std::string> found;
    for (std::sregex_iterator match(arguments.begin(), arguments.end(), quoted), end; match != end;
         ++match)
        found.push_back((*match)[1]);
    return found;
}

// Failed calls are left out: a failed fsync makes nothing durable, a failed link names nothing.
std::vector<TracedCall> ParseTrace(const std::string& trace, const fs::path& folder) {
    // An unnamed file's path is followed by "(deleted)".
    static const std::regex line(
        R"re(^\d+ +(\w+)\((.*)\) += (\d+)(?:<([^>]*)>(?:\(deleted\))?)?$)re");
    static const std::regex onDescriptor(R"re(^(\d+)<([^>]*)>)re");
    // An unnamed file linked through its entry in /proc.
    static const std::regex procEntry(R"re(/proc/self/fd/(\d+))re");
    // close is not traced: an entry stands until the next open that returns the same number
    // overwrites it. Descriptor 3 opened twice gives File 0, then File 1.
    std::map<int, int> openings;  // descriptor number -> File
    int nextFile = 0;
    std::vector<TracedCall> calls;
    std::istringstream lines(trace);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, line)) continue;
        TracedCall call{match[1], -1, {}, {}};
        const std::string arguments = match[2];
        if (call.Name.starts_with("open")) {
            openings[std::stoi(match[3])] = call.File = nextFile++;
            call.Path = match[4].str();
        } else if (call.Name.starts_with("rename") || call.Name.starts_with("link") ||
                   call.Name.starts_with("unlink")) {
            const std::vector<std::string> names = QuotedArguments(arguments);
            if (names.empty()) continue;
            call.Path = InFolder(folder, names.back());
            std::smatch descriptor;
            // A link with an empty old name means the descriptor in its first argument, so the
            // call gets that descriptor's File and no From.
            if (names.size() > 1 && names.front().empty() &&
                std::regex_search(arguments, descriptor, onDescriptor))
                call.File = openings[std::stoi(descriptor[1])];
            else if (names.size() > 1 && std::regex_match(names.front(), descriptor, procEntry))
                call.File = openings[std::stoi(descriptor[1])];
            else if (names.size() > 1)
                call.From = InFolder(folder, names.front());
        } else {
            std::smatch descriptor;
            if (!std::regex_search(arguments, descriptor, onDescriptor)) continue;
            // A descriptor with no traced open, such as an inherited one, gets a fresh File at its
            // first use; getting nextFile back shows that the number was just taken.
            call.File = openings.try_emplace(std::stoi(descriptor[1]), nextFile).first->second;
            if (call.File == nextFile) ++nextFile;
            call.Path = descriptor[2].str();
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

}  // namespace

bool TracingPossible() {
    return ShellExit("strace -qq -o /dev/null true >/dev/null 2>&1") == 0;
}

bool IsFlush(const TracedCall& call) {
    return call.Name == "fsync" || call.Name == "fdatasync";
}

SyscallTrace TraceProgram(const std::string& program, const std::string& parameters,
                          const fs::path& folder) {
    const fs::path trace = folder / "trace";
    // LeakSanitizer cannot run under a tracer: a sanitized build would fail for that alone.
    SyscallTrace traced;
    // The parameters stand unquoted so that the shell splits them into words. -f puts the process
    // number before each call, which the line pattern expects, and -y adds the paths.
    traced.Exit = ShellExit("cd '" + folder.string() +
                            "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                            "strace -f -y -qq -o '" +
                            trace.string() + "' -e trace=" + TracedCalls + " '" +
                            ProgramPath(program).string() + "' " + parameters +
                            " </dev/null >/dev/null 2>&1");
    traced.Text = FileBytes(trace);
    fs::remove(trace);
    traced.Calls = ParseTrace(traced.Text, folder);
    return traced;
}

}  // namespace gandelor::test
