/*
 * Polls mouse and keyboard in turn and moves one highlight over the list rows until a line is
 * chosen or the choice is cancelled. A key move also moves the mouse pointer, because the next
 * pass takes the selected row from the pointer again and would otherwise undo the move.
 */
#include "recording/ListSelection.h"

#include <algorithm>

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/NoCommandBeep.h"

namespace gandelor {

namespace {
namespace Keys = platform::Keys;
}  // namespace

std::optional<int> SelectListLine(int lastRow, ListPainter paint, Cancelling cancelling) {
    const auto lineOn = [](int row) { return row - FirstListRow + 1; };
    int selected = FirstListRow;
    int lastPainted = FirstListRow;
    if (MousePresent()) {
        MouseRowRange(FirstListRow, lastRow);
        MouseSetPosition(7, FirstListRow);
        MouseForgetPresses();
    }
    const auto moveTo = [&](int row) {
        // Up on the first row and Down on the last stay where they are. std::clamp needs lastRow
        // >= FirstListRow, so callers must not pass an empty list.
        selected = std::clamp(row, FirstListRow, lastRow);
        paint(selected);
        lastPainted = selected;
        if (MousePresent()) MouseSetPosition(7, selected);
    };
    for (;;) {
        if (MousePresent()) {
            if (cancelling == Cancelling::Allowed && MouseButtonPresses(MouseButton::Right) >= 1)
                return std::nullopt;
            const int leftPresses = MouseButtonPresses(MouseButton::Left);
            selected = MouseRow();
            // Repaints only when the pointer has changed rows, and before a click is acted on, so
            // the chosen line is the highlighted one.
            if (selected != lastPainted) paint(selected);
            lastPainted = selected;
            if (leftPresses >= 1) return lineOn(selected);
            ParkCursor();
        }
        if (!platform::KeyPressed()) continue;
        const platform::PcKey key = platform::ReadPcKey();
        if (key == Keys::Escape && cancelling == Cancelling::Allowed) return std::nullopt;
        if (key == Keys::Enter) return lineOn(selected);
        if (key == Keys::Up) {
            moveTo(selected - 1);
        } else if (key == Keys::Down) {
            moveTo(selected + 1);
        } else {
            NoCommandBeep();
        }
    }
}

}  // namespace gandelor
