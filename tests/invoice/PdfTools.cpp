/*
 * Runs command-line tools through the shell and returns what they print. PdfText asks ToolOutput,
 * which expects exit status 0 from RunTool; RunTool itself only reports the status and leaves the
 * verdict to its caller. Paths go into a command through Quoted.
 */
#include "PdfTools.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <sstream>

namespace gandelor::test {

namespace {

struct PipeCloser {
    int* Status;
    void operator()(FILE* pipe) const { *Status = pclose(pipe); }
};

}  // namespace

ToolRun RunTool(const std::string& command) {
    ToolRun run;
    int status = -1;
    {
        // The block closes the pipe before status is read below: PipeCloser waits for the command
        // and stores its status.
        const std::unique_ptr<FILE, PipeCloser> pipe(popen((command + " 2>&1").c_str(), "r"),
                                                     PipeCloser{&status});
        if (!pipe) return run;
        char buffer[4096];
        for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
            run.Output.append(buffer, read);
        }
    }
    // A command killed by a signal gives -1.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ToolOutput(const std::string& command) {
    const ToolRun run = RunTool(command);
    EXPECT_EQ(run.Status, 0) << command << "\n" << run.Output;
    return run.Output;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string PdfText(const std::filesystem::path& pdf, int page) {
    const std::string pages =
        page == 0 ? "" : " -f " + std::to_string(page) + " -l " + std::to_string(page);
    return ToolOutput("pdftotext -layout -enc UTF-8" + pages + " " + Quoted(pdf) + " -");
}

// Empty lines in between are kept, but a final line feed adds none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace gandelor::test
