/*
 * Shows the help one page at a time until an answer leads out of it. ShowHelp holds the page
 * number, ShowPage draws that page, and NextPage looks up in Turns where the user's answer leads.
 */
#include "shell/HelpScreen.h"

#include <cstddef>

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/UserAnswer.h"
#include "settings/SettingsInForce.h"
#include "shell/HelpPages.h"

namespace gandelor {

namespace {

constexpr int LastScreenRow = 25;
// Can share the type of the page numbers because those start at 1.
constexpr int Leave = 0;

// The page that follows each answer on each page; Leave ends the help.
struct PageTurns {
    int LeftButton;
    int RightButton;
    int EscapeKey;
    int EnterKey;
    int OtherKey;
};

// Entry n - 1 belongs to page n: on page 2 the right button and Enter lead to 1, the left button
// and other keys to 3.
constexpr std::array<PageTurns, HelpPageCount> Turns = {{
    {2, Leave, Leave, 2, 2},
    {3, 1, Leave, 1, 3},
    {4, 2, Leave, 2, 4},
    {Leave, 3, Leave, 3, Leave},
}};

// Written line after line from the top-left corner; the last screen row gets no line break, so
// the screen does not scroll.
void ShowPage(int page) {
    platform::ClearScreen();
    int row = 1;
    for (const HelpLine& line : HelpPages[static_cast<std::size_t>(page - 1)]) {
        // Fills the rows without an entry: after row 2, a line for row 5 gets two breaks first,
        // for rows 3 and 4.
        for (; row < line.Row; ++row) platform::WriteLine();
        const bool euro = CurrentSettings().Money == Currency::EUR &&
                          page == EuroAmountsLine.Page && line.Row == EuroAmountsLine.Line.Row;
        const std::string_view text = euro ? EuroAmountsLine.Line.Text : line.Text;
        SetTextColour(line.Colour);
        if (line.Row < LastScreenRow)
            platform::WriteLine(text);
        else
            platform::Write(text);
        ++row;
    }
}

int NextPage(int page, const UserAnswer& answer) {
    const PageTurns& turns = Turns[static_cast<std::size_t>(page - 1)];
    switch (answer.Source) {
        case AnswerSource::LeftButton:
            return turns.LeftButton;
        case AnswerSource::RightButton:
            return turns.RightButton;
        case AnswerSource::Keyboard:
            break;
    }
    if (answer.Key == platform::Keys::Escape) return turns.EscapeKey;
    if (answer.Key == platform::Keys::Enter) return turns.EnterKey;
    return turns.OtherKey;
}

}  // namespace

void ShowHelp() {
    const bool mousePresent = MouseReset() > 0;
    for (int page = 1; page != Leave;) {
        ShowPage(page);
        page = NextPage(page, WaitForUserAnswer(mousePresent));
    }
}

}  // namespace gandelor
