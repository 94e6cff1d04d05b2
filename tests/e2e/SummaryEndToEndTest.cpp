// gandelor --summary as a person and a script see it: colour on a terminal, plain text into a pipe.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "ScriptRun.h"

namespace gandelor::test {
namespace {

// The piped run comes first and serves as the reference: each terminal run must show the same text
// once its colour sequences are taken out. Colour may thus add to the output but never change its
// words, bars or spacing.
TEST(SummaryEndToEnd, ColourOnlyOnATerminalThatShowsIt) {
    const TempDirectory directory;
    WriteRecordFile(directory / "GANDELOR.DAT", RecordBuilder()
                                                    .Projects(2)
                                                    .Rates({60})
                                                    .Ended(1, "5.3.1996 8:00", "9:30", 1)
                                                    .Ended(2, "6.3.1996 8:00", "8:45", 1)
                                                    .Build());
    const ScriptOutcome piped = RunProgram("gandelor", {"--summary"}, directory.Path());
    ASSERT_EQ(piped.Exit, 0) << piped.Shown;
    EXPECT_EQ(piped.Printed.find('\x1b'), std::string::npos);
    EXPECT_NE(piped.Printed.find("  1 Projekt 1 \u2588\u2588\u2588\u2588"), std::string::npos)
        << piped.Printed;

    // Each case sets NO_COLOR itself, so that the tester's own environment does not decide the
    // result. Rows one and three share a terminal type and differ only in that variable, while the
    // "dumb" row turns on the type.
    struct Case {
        std::string TerminalType;
        std::vector<std::pair<std::string, std::string>> Environment;
        bool Colour;
    };
    const Case cases[] = {
        {"xterm-256color", {{"NO_COLOR", ""}}, true},
        {"linux", {{"NO_COLOR", ""}}, true},
        {"xterm-256color", {{"NO_COLOR", "1"}}, false},
        {"dumb", {{"NO_COLOR", ""}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TerminalType + (c.Colour ? "" : ", no colour"));
        PtyTerminal::Options options;
        options.TerminalType = c.TerminalType;
        options.Environment = c.Environment;
        options.Arguments = {"--summary"};
        options.Directory = directory.Path();
        PtyTerminal terminal("gandelor", options);
        const std::optional<int> status = terminal.WaitForExit();
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        // A terminal turns each line feed into carriage return and line feed on output. That is
        // undone here, or no line would equal its piped counterpart.
        std::string shown = std::regex_replace(terminal.Output(), std::regex("\r\n"), "\n");
        // Looks for the cyan sequence directly before a block character: the bar itself must be
        // coloured, not just some other text.
        EXPECT_EQ(shown.find("\x1b[36m\u2588") != std::string::npos, c.Colour) << shown;
        EXPECT_EQ(std::regex_replace(shown, std::regex("\x1b\\[[0-9;]*m"), ""), piped.Printed);
    }
}

}  // namespace
}  // namespace gandelor::test
