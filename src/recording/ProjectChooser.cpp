/*
 * Paints the named projects as a numbered list and lets the user pick one. Line k holds project k
 * on row k + 2, so the line number from SelectListLine is the project number itself.
 * PaintProjectList draws the list first and is then handed to the selection loop as its repainter.
 */
#include "recording/ProjectChooser.h"

#include <string>

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "screen/Messages.h"
#include "screen/Mouse.h"
#include "screen/WorkScreen.h"

namespace gandelor {

namespace {

constexpr int ListColumn = 15;

std::string ProjectLine(int k) {
    const std::string number = std::to_string(k);
    // Keeps the equals signs in one column: "  7 =" and " 12 =" both have it as their fifth
    // character.
    const std::string equals = k < 10 ? "  " + number + " =  " : " " + number + " = ";
    return equals + std::string(Program.Database.name(k)) + " ";
}

}  // namespace

ListPlacement ProjectListPlacement() {
    return {ListColumn, FirstListRow + Program.Database.projectListLength()};
}

ListPlacement PaintProjectList(int highlightRow) {
    SetColours(ColourSet::Black, ColourSet::LightGreen);
    const int projects = Program.Database.projectListLength();
    for (int k = 1; k <= projects; ++k) {
        const int row = FirstListRow + k - 1;
        platform::GotoXY(ListColumn, row);
        if (MousePresent() && highlightRow == row) SetColours(ColourSet::Blue, ColourSet::White);
        platform::Write(ProjectLine(k));
        // Takes the highlight colours back before the next line is written.
        SetColours(ColourSet::Black, ColourSet::LightGreen);
    }
    return ProjectListPlacement();
}

std::optional<int> ProjectChooser() {
    const ListPlacement list = PaintProjectList(FirstListRow);
    // The selection loop needs one row at least, so an empty list ends here with a message.
    if (Program.Database.projectListLength() == 0) {
        FlashMessage(ColourSet::Blue, ColourSet::Yellow, 21, 12,
                     " K e i n    P r o j e k t e i n t r a g  ! ", 1500, Beep::Yes);
        return std::nullopt;
    }
    SetTextColour(ColourSet::LightCyan);
    WriteAt(list.Column, list.RowBelow + 2,
            "W\x84hlen Sie ein Projekt. [Maus oder Cursor.] (ESC = MENU)");
    // RowBelow is the first row under the list, hence the minus one for its last line.
    return SelectListLine(list.RowBelow - 1, PaintProjectList, Cancelling::Allowed);
}

std::optional<int> ChooseProjectOnWorkScreen(ColourSet frame, std::string_view title) {
    OpenWorkScreen(frame, title);
    return ProjectChooser();
}

}  // namespace gandelor
