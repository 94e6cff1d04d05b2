/*
 * Checks the sentence and the exit code with which each way of running the program answers a data
 * file error. A DataFileError is built from a problem, the path, a cause in code page 437 and an
 * errno value; AnswerTo then words it for one teller. The first test walks a table of problems
 * against the tellers, the second looks at how a path with non-ASCII bytes comes out.
 */
#include "database/DataFileAnswer.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

namespace gandelor {
namespace {

struct Told {
    std::string Message;
    ExitCode Exit;
};

// One row of the table: the error as it is raised and the answers expected for it.
struct Failure {
    DataFileProblem Problem;
    std::string_view Cause;  // in code page 437
    // An errno value; 0 means that no system reason follows the cause. EACCES, for instance, adds
    // \": Keine Berechtigung\" to the sentence.
    int Error;
    // GANDELKO (code page 437), --archive, --export and --status, the screen (UTF-8).
    std::array<Told, 4> ByTeller;
};

// The order must match Failure::ByTeller, because the test uses one index for both arrays. The
// second part is only a label for failure output.
constexpr std::array<std::pair<Teller, std::string_view>, 4> Tellers = {{
    {Teller::Gandelko, "GANDELKO"},
    {Teller::Archive, "--archive"},
    {Teller::Screenless, "--export, --status"},
    {Teller::Screen, "the screen"},
}};

const std::string File = "/daten/GANDELOR.DAT";

TEST(DataFileAnswerTest, EveryProblemAsEachProgramTellsIt) {
    using enum ExitCode;
    // The unqualified names are exit codes. For Busy, three tellers replace the cause with a
    // request to try later and exit with Locked, while the screen keeps the cause and FileProblem.
    // For NotFlushed, GANDELKO and the screen have an exit code of their own, the other two report
    // FileProblem. Screenless ends a cause with a full stop. Literals are split after \\x94
    // because a hex escape swallows every hex digit that follows, and the next letter is an f.
    const Failure failures[] = {
        {DataFileProblem::Missing,
         "fehlt",
         0,
         {{{File + " - File fehlt.", FileProblem},
           {File + " - File fehlt.", FileProblem},
           {File + " - File fehlt.", FileProblem},
           {File + " - File fehlt.", FileProblem}}}},
        {DataFileProblem::TooShort,
         "ist zu kurz (4 statt 58289 Bytes)",
         0,
         {{{File + " ist zu kurz (4 statt 58289 Bytes)", FileProblem},
           {File + " ist zu kurz (4 statt 58289 Bytes)", FileProblem},
           {File + " ist zu kurz (4 statt 58289 Bytes).", FileProblem},
           {File + " ist zu kurz (4 statt 58289 Bytes)", FileProblem}}}},
        {DataFileProblem::Unreadable,
         "kann nicht ge\x94"
         "ffnet werden",
         EACCES,
         {{{File + " kann nicht ge\x94"
                   "ffnet werden: Keine Berechtigung",
            FileProblem},
           {File + " kann nicht ge\u00f6ffnet werden: Keine Berechtigung", FileProblem},
           {File + " kann nicht ge\u00f6ffnet werden: Keine Berechtigung.", FileProblem},
           {File + " kann nicht ge\u00f6ffnet werden: Keine Berechtigung", FileProblem}}}},
        {DataFileProblem::Unwritable,
         "ist schreibgesch\x81tzt und wird nicht ersetzt",
         0,
         {{{File + " ist schreibgesch\x81tzt und wird nicht ersetzt", FileProblem},
           {File + " ist schreibgesch\u00fctzt und wird nicht ersetzt", FileProblem},
           {File + " ist schreibgesch\u00fctzt und wird nicht ersetzt.", FileProblem},
           {File + " ist schreibgesch\u00fctzt und wird nicht ersetzt", FileProblem}}}},
        {DataFileProblem::Unwritable,
         "kann nicht gespeichert werden",
         ENOSPC,
         {{{File + " kann nicht gespeichert werden: Auf dem Ger\x84t ist kein Speicherplatz mehr "
                   "verf\x81gbar",
            FileProblem},
           {File + " kann nicht gespeichert werden: Auf dem Ger\u00e4t ist kein Speicherplatz "
                   "mehr verf\u00fcgbar",
            FileProblem},
           {File + " kann nicht gespeichert werden: Auf dem Ger\u00e4t ist kein Speicherplatz "
                   "mehr verf\u00fcgbar.",
            FileProblem},
           {File + " kann nicht gespeichert werden: Auf dem Ger\u00e4t ist kein Speicherplatz "
                   "mehr verf\u00fcgbar",
            FileProblem}}}},
        {DataFileProblem::Busy,
         "ist besetzt und wurde in 30 Sekunden nicht frei",
         0,
         {{{File + " ist besetzt, bitte sp\x84ter nochmals versuchen !", Locked},
           {File + " ist besetzt, bitte sp\u00e4ter nochmals versuchen !", Locked},
           {File + " ist besetzt, bitte sp\u00e4ter nochmals versuchen !", Locked},
           {File + " ist besetzt und wurde in 30 Sekunden nicht frei", FileProblem}}}},
        {DataFileProblem::NotFlushed,
         "ist gespeichert, aber nicht sicher auf der Platte",
         EIO,
         {{{File + " ist gespeichert, aber nicht sicher auf der Platte: Eingabe-/Ausgabefehler",
            NotFlushed},
           {File + " ist gespeichert, aber nicht sicher auf der Platte: Eingabe-/Ausgabefehler",
            FileProblem},
           {File + " ist gespeichert, aber nicht sicher auf der Platte: Eingabe-/Ausgabefehler.",
            FileProblem},
           {File + " ist gespeichert, aber nicht sicher auf der Platte: Eingabe-/Ausgabefehler",
            NotFlushed}}}},
    };
    for (const Failure& failure : failures) {
        const DataFileError error(failure.Problem, File, failure.Cause, failure.Error);
        for (std::size_t t = 0; t < Tellers.size(); ++t) {
            // Names the row and the teller, since a failure among the 28 combinations would
            // otherwise not say where it arose.
            SCOPED_TRACE(::testing::Message() << failure.Cause << ", " << Tellers[t].second);
            const DataFileAnswer answer = AnswerTo(error, File, Tellers[t].first);
            EXPECT_EQ(answer.Message, failure.ByTeller[t].Message);
            EXPECT_EQ(answer.Exit, failure.ByTeller[t].Exit);
        }
    }
}

// The path is bytes of the file system, most often UTF-8. A line whose own words are plain
// ASCII shows it as it is; one turned from code page 437 turns the path with it.
TEST(DataFileAnswerTest, APathBeyondAsciiIsShownAsItIsOnlyBesidePlainWords) {
    const std::string file = "/daten/J\u00f6rg/GANDELOR.DAT";
    // The UTF-8 bytes of the umlaut are C3 B6; read as code page 437 they are the two box-drawing
    // characters U+251C and U+2562.
    const std::string turned = "/daten/J\u251c\u2562rg/GANDELOR.DAT";
    // The words for a missing file are ASCII, so the path passes through unchanged.
    EXPECT_EQ(
        AnswerTo(DataFileError(DataFileProblem::Missing, file, "fehlt"), file, Teller::Archive)
            .Message,
        file + " - File fehlt.");
    // The cause \"-\" does not appear, as Busy has its own sentence here. That sentence holds an
    // umlaut, so the whole line is turned, path included.
    EXPECT_EQ(
        AnswerTo(DataFileError(DataFileProblem::Busy, file, "-"), file, Teller::Archive).Message,
        turned + " ist besetzt, bitte sp\u00e4ter nochmals versuchen !");
    // The Screenless line built from a cause carries the turned path too, followed by the full
    // stop this teller adds.
    EXPECT_EQ(AnswerTo(DataFileError(DataFileProblem::TooShort, file, "ist zu kurz"), file,
                       Teller::Screenless)
                  .Message,
              turned + " ist zu kurz.");
    // GANDELKO's line stays in code page 437: the path keeps its bytes, and the umlaut of the
    // sentence is the single byte 84.
    EXPECT_EQ(
        AnswerTo(DataFileError(DataFileProblem::Busy, file, "-"), file, Teller::Gandelko).Message,
        file + " ist besetzt, bitte sp\x84ter nochmals versuchen !");
}

}  // namespace
}  // namespace gandelor
