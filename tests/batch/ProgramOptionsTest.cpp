/*
 * Checks that OptionAnswer gives a text only when the first parameter is exactly --help or
 * --version, and otherwise nullopt, which leaves the parameters to the commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/ProgramOptions.h"
#include "release/Release.h"

namespace gandelor {
namespace {

std::optional<std::string> AnswerTo(const std::vector<std::string_view>& parameters) {
    return OptionAnswer(parameters);
}

TEST(ProgramOptionsTest, HelpAndVersionAnswerAsTheWholeFirstParameterWhateverFollows) {
    const auto help = AnswerTo({"--help"});
    ASSERT_TRUE(help.has_value());
    // Only the first and the last line are fixed, so the text between them can change freely.
    EXPECT_TRUE(
        help->starts_with("Aufruf: gandelko b PROJEKT | e PROJEKT [SATZ] | --help | "
                          "--version\n"))
        << *help;
    EXPECT_TRUE(help->ends_with("4 Programmfehler oder zu wenig Arbeitsspeicher.\n")) << *help;
    EXPECT_EQ(AnswerTo({"--help", "b", "1"}), help);

    // Built from the release's own constants, so a new release needs no change here.
    const std::string version =
        "gandelko " + std::string(ReleaseVersion) + " (" + std::string(ReleaseDate) + ")\n";
    EXPECT_EQ(AnswerTo({"--version"}), version);
    EXPECT_EQ(AnswerTo({"--version", "e", "1"}), version);
}

TEST(ProgramOptionsTest, EverythingElseIsLeftToTheCommands) {
    // Near misses: other case, a letter more or less, a blank in front, or the option in a later
    // place.
    for (const auto& parameters : std::vector<std::vector<std::string_view>>{
             {},
             {"-h"},
             {"--HELP"},
             {"--helpme"},
             {"--versio"},
             {" --help"},
             {"b", "--help"},
             {"e", "1", "--version"},
         })
        EXPECT_EQ(AnswerTo(parameters), std::nullopt) << ::testing::PrintToString(parameters);
}

}  // namespace
}  // namespace gandelor
