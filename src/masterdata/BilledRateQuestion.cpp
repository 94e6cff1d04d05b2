/*
 * Counts the billed entries that use a rate and asks whether their amount may change. The question
 * repeats until Answer turns an input into yes or no; the row is blanked before the result goes
 * back.
 */
#include "masterdata/BilledRateQuestion.h"

#include <optional>
#include <string>

#include "platform/PcKeys.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/NoCommandBeep.h"
#include "screen/UserAnswer.h"
#include "screen/Window.h"

namespace gandelor {

namespace {

namespace Keys = platform::Keys;

// Short enough that even 400 entries (16 full projects) end inside the frame from column 20.
std::string Question(int billed) {
    const std::string entries =
        billed == 1 ? " abgerechneten Eintrag" : " abgerechneten Eintr\x84gen";
    return " Betrag von " + std::to_string(billed) + entries + " \x84ndern (J/N)? ";
}

// The answer, or nothing for an input that is no answer.
std::optional<bool> Answer(const UserAnswer& answer) {
    // Only a key press goes on to the comparisons below. The left button leaves the question open
    // without a beep, while an unknown key beeps.
    switch (answer.Source) {
        case AnswerSource::LeftButton:
            return std::nullopt;
        case AnswerSource::RightButton:
            return false;
        case AnswerSource::Keyboard:
            break;
    }
    if (answer.Key == platform::CharacterKey('J') || answer.Key == platform::CharacterKey('j'))
        return true;
    if (answer.Key == platform::CharacterKey('N') || answer.Key == platform::CharacterKey('n') ||
        answer.Key == Keys::Escape)
        return false;
    NoCommandBeep();
    return std::nullopt;
}

}  // namespace

int BilledEntriesWithRate(const TimeDatabase& record, int rateNumber) {
    int count = 0;
    for (int p = 1; p <= ProjectCount; ++p) {
        // A billing mark of 0 skips the project. With a mark of 3, entries 1 to 3 are checked and
        // entry 4 counts as unbilled.
        for (int i = 1; i <= record.lastBillingMark(p); ++i)
            if (record.rateNumber(p, i) == rateNumber) ++count;
    }
    return count;
}

bool BilledEntriesMayChange(int billed, int column, int row) {
    SetColours(ColourSet::Blue, ColourSet::Yellow);
    WriteAt(column, row, Question(billed));
    ParkCursor();
    std::optional<bool> answer;
    while (!answer) answer = Answer(WaitForUserAnswer(MousePresent()));
    SetBackground(ColourSet::Black);
    BlankRow(row);
    return *answer;
}

}  // namespace gandelor
