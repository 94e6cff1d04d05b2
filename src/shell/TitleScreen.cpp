#include "shell/TitleScreen.h"

#include <string>

#include "platform/Platform.h"
#include "release/Release.h"
#include "screen/Colours.h"
#include "screen/DateTimeText.h"
#include "screen/Mouse.h"
#include "screen/Window.h"
#include "shell/MainMenu.h"
#include "shell/MenuTable.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

constexpr int BoxWidth = 72;
constexpr ColourSet FrameColour = ColourSet::Green;
// The status line in the frame's bottom edge: the date item from column 3, the time item up to
// column 77, each at most as long as with the longest date and time.
constexpr int StatusRow = 24;
constexpr int DateColumn = 3;
constexpr int TimeEndColumn = 77;
constexpr int LongestDateItem = 19;  // " Datum: 31.12.1996 "
constexpr int LongestTimeItem = 13;  // " Zeit: 23:59 "
constexpr std::string_view ProgramName = "G A N D E L O R";
constexpr std::string_view MakersLine = " (C) 2026 Neufassung ";
static_assert(MakersLine.size() == 21);

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// One line of the title box: a blank, the left edge, the 72 inner columns, the right edge, a
// blank.
std::string BoxLine(char left, std::string_view inside, char right) {
    return std::string(" ") + left + std::string(inside) + right + " ";
}

std::string Centred(std::string_view text) {
    const auto before = (BoxWidth - text.size()) / 2;
    return std::string(before, ' ') + std::string(text) +
           std::string(BoxWidth - before - text.size(), ' ');
}

void DrawTitleBox() {
    SetColours(ColourSet::LightRed, ColourSet::White);
    const std::string doubleEdge = Repeated("\xCD", BoxWidth);
    WriteAt(3, 2, BoxLine('\xC9', doubleEdge, '\xBB'));
    WriteAt(3, 3, BoxLine('\xBA', Centred(ProgramName), '\xBA'));
    WriteAt(3, 4, BoxLine('\xC7', Repeated("\xC4", BoxWidth), '\xB6'));
    const std::string release =
        "Version " + std::string(ReleaseVersion) + "  vom " + std::string(ReleaseDate);
    WriteAt(3, 5, BoxLine('\xBA', Centred(release), '\xBA'));
    WriteAt(3, 6, BoxLine('\xC8', doubleEdge, '\xBC'));
}

}  // namespace

void DrawTitleScreen() {
    if (MousePresent()) {
        MouseRowRange(FirstMenuRow, LastMenuRow);
        MouseSetPosition(1, Program.MenuRow);
        MouseForgetPresses();
    }
    SetBackground(ColourSet::Black);
    platform::ClearScreen();
    SetTextColour(FrameColour);
    OpenWindow();
    SetColours(ColourSet::Green, ColourSet::Yellow);
    CentreTitle(" O R V A - Software ");
    SetColours(ColourSet::Green, ColourSet::Yellow);
    WriteAt(31, 24, MakersLine);
    DrawTitleBox();
    SetColours(ColourSet::Black, ColourSet::Yellow);
    Program.OutputStatusText =
        Program.OutputToPrinter == 0 ? " BILDSCHIRM aktiv" : " DRUCKER aktiv";
    PaintMenu(Program.MenuRow);
    Program.LastShownMinute = -1;
}

void RefreshStatusLine() {
    SetColours(ColourSet::Green, ColourSet::White);
    const platform::DateTime now = platform::Now();
    const int shown = Program.LastShownMinute;
    if (now.Minute > shown || (now.Minute == 0 && shown != 0)) {
        const std::string date = " Datum: " + DateText(now.Day, now.Month, now.Year) + " ";
        const std::string time = " Zeit: " + TimeText(now.Hour, now.Minute) + " ";
        const auto dateLength = static_cast<int>(date.size());
        const auto timeLength = static_cast<int>(time.size());
        WriteAt(DateColumn, StatusRow, date);
        WriteAt(TimeEndColumn + 1 - timeLength, StatusRow, time);
        // An item shorter than the one before (1.1. after 31.12., 0:00 after 23:59) would leave
        // the old one's end or start: the frame it covered shows there again.
        SetColours(ColourSet::Black, FrameColour);
        RestoreFrameEdge(DateColumn + dateLength, StatusRow, LongestDateItem - dateLength);
        RestoreFrameEdge(TimeEndColumn + 1 - LongestTimeItem, StatusRow,
                         LongestTimeItem - timeLength);
        Program.LastShownMinute = static_cast<std::int16_t>(now.Minute);
    }
    SetColours(ColourSet::Black, ColourSet::Yellow);
}

}  // namespace gandelor
