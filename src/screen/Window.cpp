/*
 * Draws the framed window and writes into its rows. OpenWindow takes its geometry and step delay
 * from Program.Window, which must be set beforehand, and draws the top edge outwards, the sides
 * downwards and the bottom edge inwards. PutFrame picks every frame character by the window's
 * current style.
 */
#include "screen/Window.h"

#include <string>

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

// The order matters: each value is an offset into the style's run of characters in BoxChars.
enum FramePiece { TopLeft, TopRight, BottomRight, BottomLeft, Horizontal, Vertical };

void PutFrame(int column, int row, FramePiece piece) {
    const auto index = static_cast<std::size_t>(Program.Window.FrameStyle - 1 + piece);
    WriteAt(column, row, std::string(1, static_cast<char>(BoxChars.at(index))));
}

}  // namespace

void OpenWindow() {
    const WindowGeometry& w = Program.Window;
    const int left = w.CentreColumn;
    const int right = w.RightColumn;
    for (int x = left; x <= right; ++x) {
        PutFrame(x, w.TopRow - 1, Horizontal);
        PutFrame(80 - x, w.TopRow - 1, Horizontal);
        platform::Delay(w.StepDelay);
    }
    // Must follow the loop, which has already put an edge piece in this cell. With centre 40 and
    // right column 79, the loop covers columns 79 down to 1 and the corners go to 1 and 80.
    PutFrame(80 - right, w.TopRow - 1, TopLeft);
    PutFrame(right + 1, w.TopRow - 1, TopRight);
    platform::Delay(w.StepDelay);
    for (int y = w.TopRow; y <= w.BottomRow; ++y) {
        PutFrame(right + 1, y, Vertical);
        PutFrame(2 * left - right, y, Vertical);
        platform::Delay(w.StepDelay);
    }
    PutFrame(2 * left - right, w.BottomRow + 1, BottomLeft);
    PutFrame(right + 1, w.BottomRow + 1, BottomRight);
    platform::Delay(w.StepDelay);
    for (int x = right; x >= left; --x) {
        PutFrame(x, w.BottomRow + 1, Horizontal);
        // Mirrors around 81, not 80 as above, so that the corners drawn before stay whole: 79
        // pairs with 2.
        PutFrame(81 - x, w.BottomRow + 1, Horizontal);
        platform::Delay(w.StepDelay);
    }
    SetTextColour(ColourSet::LightCyan);
    ParkCursor();
}

void CentreTitle(std::string_view title) {
    const auto length = static_cast<int>(title.size());
    // A title of 10 characters starts at 41 - 5 = 36 and ends at 45.
    WriteAt(41 - length / 2, 1, title);
    SetBackground(ColourSet::Black);
}

void BlankRow(int row) {
    WriteAt(2, row, std::string(78, ' '));
}

void RestoreFrameEdge(int column, int row, int count) {
    for (int x = column; x < column + count; ++x) PutFrame(x, row, Horizontal);
}

}  // namespace gandelor
