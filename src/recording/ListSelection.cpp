#include "recording/ListSelection.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/TwoToneBeep.h"
#include "screen/Colours.h"
#include "screen/KeyText.h"
#include "screen/Mouse.h"

namespace gandelor {

namespace {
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
        const KeyText key = ReadKeyText();
        if (key == KeyText(1, Escape) && cancelling == Cancelling::Allowed) return std::nullopt;
        if (key == KeyText(1, Enter)) return selected;
        if (key == ExtendedKey(ScanCode::Up)) {
            moveTo(selected - 1);
        } else if (key == ExtendedKey(ScanCode::Down)) {
            moveTo(selected + 1);
        } else {
            platform::TwoToneBeep();
        }
    }
}

}  // namespace gandelor
