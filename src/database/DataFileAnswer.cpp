#include "database/DataFileAnswer.h"

#include <array>
#include <utility>

#include "platform/Cp437.h"

namespace gandelor {

namespace {

enum class Wording {
    FileMissing,  // "GANDELOR.DAT - File fehlt."
    TryLater,     // "GANDELOR.DAT ist besetzt, bitte später nochmals versuchen !"
    Own,          // the failure's own text
    OwnSentence,  // the failure's own text with a full stop
};

struct Answer {
    Wording Words;
    ExitCode Exit;
};

using enum Wording;
using enum ExitCode;

// GANDELKO, --archive, --export and --status, the screen (the order of Teller). Some are never
// met (GANDELOR creates a missing file, the screenless modes read a file GANDELOR holds as last
// saved); they answer as the program answers any other failure.
std::array<Answer, 4> AnswersTo(DataFileProblem problem) {
    switch (problem) {
        case DataFileProblem::Missing:
            return {{{FileMissing, FileProblem},
                     {FileMissing, FileProblem},
                     {FileMissing, FileProblem},
                     {FileMissing, FileProblem}}};
        case DataFileProblem::TooShort:
        case DataFileProblem::Unreadable:
        case DataFileProblem::Unwritable:
            break;
        case DataFileProblem::Busy:
            return {
                {{TryLater, Locked}, {TryLater, Locked}, {TryLater, Locked}, {Own, FileProblem}}};
        case DataFileProblem::NotFlushed:
            return {{{Own, NotFlushed},
                     {Own, FileProblem},
                     {OwnSentence, FileProblem},
                     {Own, NotFlushed}}};
    }
    return {
        {{Own, FileProblem}, {Own, FileProblem}, {OwnSentence, FileProblem}, {Own, FileProblem}}};
}

// In code page 437.
std::string Line(Wording words, const DataFileError& failure,
                 const std::filesystem::path& dataFile) {
    switch (words) {
        case FileMissing:  // the data file, or an archive file named for an export
            return failure.Path().string() + " - File fehlt.";
        case TryLater:
            return dataFile.string() + " ist besetzt, bitte sp\x84ter nochmals versuchen !";
        case Own:
            break;
        case OwnSentence:
            return failure.what() + std::string(".");
    }
    return failure.what();
}

}  // namespace

DataFileAnswer AnswerTo(const DataFileError& failure, const std::filesystem::path& dataFile,
                        Teller teller) {
    const Answer answer = AnswersTo(failure.Problem())[static_cast<std::size_t>(teller)];
    std::string line = Line(answer.Words, failure, dataFile);
    // gandelor writes UTF-8: a line of plain ASCII words keeps the path as the file system
    // spells it, the others are turned from code page 437 whole.
    if (teller != Teller::Gandelko && answer.Words != FileMissing)
        line = platform::Cp437ToUtf8(line);
    return {std::move(line), answer.Exit};
}

}  // namespace gandelor
