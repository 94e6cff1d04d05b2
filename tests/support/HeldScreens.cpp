/*
 * Keeps a copy of the screen from the start of each pause, so Held finds only what stood there
 * when some Delay began.
 */
#include "HeldScreens.h"

#include "VirtualMachine.h"

namespace gandelor::test {

void HeldScreens::Delay(int milliseconds) {
    screens_.push_back(machine_.Video());
    machine_.Delay(milliseconds);
}

bool HeldScreens::Held(int column, int row, std::string_view text, int background,
                       int foreground) const {
    const std::string expected(text);
    for (const platform::VideoMemory& screen : screens_) {
        const platform::Cell& first = screen.At(column, row);
        if (first.Background != background || first.Foreground != foreground) continue;
        std::string cells;
        // Counts UTF-8 bytes, not cells: "für" takes 3 cells but 4 bytes. A text that runs past
        // the last column never matches.
        for (int c = column; c <= platform::ScreenColumns && cells.size() < expected.size(); ++c)
            cells += Utf8(std::string(1, static_cast<char>(screen.At(c, row).Character)));
        if (cells == expected) return true;
    }
    return false;
}

}  // namespace gandelor::test
