#include "recording/ListSelection.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/TwoToneBeep.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"

namespace gandelor {

namespace {
namespace Keys = platform::Keys;
constexpr int FirstRow = 3;
constexpr int UnitsPerRow = 8;
}  // namespace

std::optional<int> SelectListRow(int lastRow, void (*paint)(int highlightRow),
                                 Cancelling cancelling) {
    int selected = FirstRow;
    int lastPainted = FirstRow;
    if (MousePresent()) {
        MouseVerticalRange(FirstRow * UnitsPerRow, lastRow * UnitsPerRow);
        MouseSetPosition(7, FirstRow * UnitsPerRow);
        MouseForgetPresses();
    }
    const auto moveTo = [&](int row) {
        selected = std::clamp(row, FirstRow, lastRow);
        paint(selected);
        lastPainted = selected;
        if (MousePresent()) MouseSetPosition(7, UnitsPerRow * selected);
    };
    for (;;) {
        if (MousePresent()) {
            if (cancelling == Cancelling::Allowed && MouseButtonPresses(MouseButton::Right) >= 1)
                return std::nullopt;
            const int leftPresses = MouseButtonPresses(MouseButton::Left);
            selected = MouseGetY() / UnitsPerRow;
            if (selected != lastPainted) paint(selected);
            lastPainted = selected;
            if (leftPresses >= 1) return selected;
            ParkCursor();
        }
        if (!platform::KeyPressed()) continue;
        const platform::PcKey key = platform::ReadPcKey();
        if (key == Keys::Escape && cancelling == Cancelling::Allowed) return std::nullopt;
        if (key == Keys::Enter) return selected;
        if (key == Keys::Up) {
            moveTo(selected - 1);
        } else if (key == Keys::Down) {
            moveTo(selected + 1);
        } else {
            platform::TwoToneBeep();
        }
    }
}

}  // namespace gandelor
