/*
 * Checks how gandelko's parameters become a run: an answer text for help and version, otherwise a
 * command chosen by the first letter of the first parameter. Described flattens the nested result
 * into one line, so that commands and refusals can stand in one table. The parser looks only at
 * the form of the parameters; whether a project or rate exists is left to the record.
 */
#include "cli/GandelkoCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Overloaded.h"
#include "release/Release.h"

namespace gandelor::cli {
namespace {

// The run a command line asks for, as a line of text.
std::string Described(const std::vector<std::string_view>& parameters) {
    // Handles the inner variant and is itself one of the overloads of the outer visit below. Every
    // alternative needs its lambda here, or the visit doesn't compile.
    const auto command = [](const GandelkoCommand& command) {
        return std::visit(
            Overloaded{
                [](const UsageScreen&) { return std::string("usage"); },
                [](const BeginStamp& begin) { return "begin " + std::to_string(begin.Project); },
                [](const EndStamp& end) {
                    return "end " + std::to_string(end.Project) + " rate " +
                           std::to_string(end.Rate);
                },
                [](const HiddenBatchMessage&) { return std::string("hidden message"); },
                [](const ZeroLine&) { return std::string("zero"); },
                [](const RefusedParameters& refused) {
                    return "refused: " + std::string(refused.Message);
                },
            },
            command);
    };
    return std::visit(
        Overloaded{[](const Answer& answer) { return "answer: " + answer.Text; }, command},
        GandelkoRunOf(parameters));
}

TEST(GandelkoArguments, HelpAndVersionAnswerAsTheWholeFirstParameterWhateverFollows) {
    const std::string help = Described({"--help"});
    EXPECT_TRUE(
        help.starts_with("answer: Aufruf: gandelko b PROJEKT [ZEIT] | e PROJEKT [SATZ] [ZEIT] | "
                         "--help | --version\n"))
        << help;
    EXPECT_TRUE(help.ends_with("4 Programmfehler oder zu wenig Arbeitsspeicher.\n")) << help;
    // Parameters after --help are ignored, where gandelor refuses them.
    EXPECT_EQ(Described({"--help", "b", "1"}), help);

    const std::string version =
        "answer: gandelko " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) + ")\n";
    EXPECT_EQ(Described({"--version"}), version);
    EXPECT_EQ(Described({"--version", "e", "1"}), version);
}

// Numbers follow the same rules as in the export options: " $1F" is 1 x 16 + 15 = 31. An end
// without a rate number gets rate 1. The commands for i and k accept any number of parameters.
TEST(GandelkoArguments, EverythingElseIsACommandOfItsFirstLetterInEitherCase) {
    struct Case {
        std::vector<std::string_view> Parameters;
        std::string Run;
    };
    const Case cases[] = {
        {{}, "usage"},
        {{"b", "2"}, "begin 2"},
        {{"Beginn", " $1F"}, "begin 31"},
        {{"e", "1"}, "end 1 rate 1"},
        {{"ENDE", "1", "4"}, "end 1 rate 4"},
        {{"e", "9", "-2"}, "end 9 rate -2"},  // the record decides what exists
        {{"i", "any", "number", "of", "parameters"}, "hidden message"},
        {{"Kx", "1", "2", "3", "4"}, "zero"},
        // Refused by their look alone, in the order of the checks
        {{"-h"}, "refused: Parameter Syntax: B=Begin, E=Ende."},
        {{"--HELP"}, "refused: Parameter Syntax: B=Begin, E=Ende."},
        {{"--helpme"}, "refused: Parameter Syntax: B=Begin, E=Ende."},
        {{" --help"}, "refused: Parameter Syntax: B=Begin, E=Ende."},
        {{"", "1"}, "refused: Parameter Syntax: B=Begin, E=Ende."},
        {{"b", "--help"}, "refused: Projektparameter mu\xE1 numerisch sein !"},
        {{"e", "1", "--version"}, "refused: Satzparameter mu\xE1 numerisch sein !"},
        {{"b", "2", "3"}, "refused: Zu viele Parameter !"},
        {{"e", "x", "y", "z"}, "refused: Zu viele Parameter !"},
        {{"e"}, "refused: Projektparameter fehlt !"},
        {{"e", "x", "y"}, "refused: Projektparameter mu\xE1 numerisch sein !"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Described(c.Parameters), c.Run) << ::testing::PrintToString(c.Parameters);
}

}  // namespace
}  // namespace gandelor::cli
