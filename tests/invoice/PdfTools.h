#pragma once
// The invoice's PDF as poppler's and qpdf's command-line tools read it.

#include <filesystem>
#include <string>
#include <vector>

namespace gandelor::test {

struct ToolRun {
    int Status = -1;     // the exit status
    std::string Output;  // standard output and error
};

// Runs `command` through the shell.
ToolRun RunTool(const std::string& command);

// The command's output; fails the test when it exits non-zero.
std::string ToolOutput(const std::string& command);

std::string Quoted(const std::filesystem::path& path);

// The PDF's text as pdftotext lays it out, of one page or (0) all of them.
std::string PdfText(const std::filesystem::path& pdf, int page = 0);

std::vector<std::string> Lines(const std::string& text);

}  // namespace gandelor::test
