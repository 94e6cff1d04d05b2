/*
 * Keeps a text screen in an array of cells. Write sorts out CR and LF and passes other bytes to
 * Put, which stores them in the current colours at the cursor and moves it on; NewLine moves down
 * or scrolls. Positions are 1-based outside and 0-based in the array, and the cursor stays on the
 * screen between calls, so Put needs no check of its own.
 */
#include "platform/VideoMemory.h"

#include <algorithm>

#include "platform/Cp437.h"

namespace gandelor::platform {

namespace {
constexpr bool OnScreen(int column, int row) {
    return column >= 1 && column <= ScreenColumns && row >= 1 && row <= ScreenRows;
}
}  // namespace

void VideoMemory::ClearScreen() {
    for (auto& row : cells_) row.fill(Cell{' ', foreground_, background_});
    cursorColumn_ = 1;
    cursorRow_ = 1;
}

void VideoMemory::GotoXY(int column, int row) {
    // Like the PC's run-time, a position off the screen leaves the cursor where it is.
    if (!OnScreen(column, row)) return;
    cursorColumn_ = column;
    cursorRow_ = row;
}

void VideoMemory::SetTextColour(std::uint8_t colour) {
    // Only the low four bits count: 0x1E gives colour 14.
    foreground_ = colour & 0x0F;
}
void VideoMemory::SetBackground(std::uint8_t colour) {
    background_ = colour & 0x0F;
}

void VideoMemory::Write(std::string_view cp437) {
    for (const char c : cp437) {
        switch (c) {
            case '\r':
                cursorColumn_ = 1;
                break;
            case '\n':
                NewLine();
                break;
            default:
                Put(static_cast<std::uint8_t>(c));
        }
    }
}

void VideoMemory::Put(std::uint8_t character) {
    cells_[static_cast<std::size_t>(cursorRow_ - 1)][static_cast<std::size_t>(cursorColumn_ - 1)] =
        Cell{character, foreground_, background_};
    // The wrap comes at once, not with the next character: a byte put at (80, 25) scrolls the
    // screen and leaves the cursor at (1, 25).
    if (++cursorColumn_ > ScreenColumns) {
        cursorColumn_ = 1;
        NewLine();
    }
}

void VideoMemory::NewLine() {
    // The column stays as it is, so an LF without a CR goes straight down.
    if (cursorRow_ < ScreenRows) {
        ++cursorRow_;
        return;
    }
    // Row 1 is lost and the cursor stays on row 25, which is blanked in the current colours, not
    // those of the row above.
    std::shift_left(cells_.begin(), cells_.end(), 1);
    cells_.back().fill(Cell{' ', foreground_, background_});
}

const Cell& VideoMemory::At(int column, int row) const {
    // A position off the screen throws std::out_of_range: row 0 wraps to a huge index, which at()
    // refuses.
    return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::string VideoMemory::RowText(int row) const {
    std::string text;
    for (const Cell& cell : cells_.at(static_cast<std::size_t>(row - 1)))
        text.push_back(static_cast<char>(cell.Character));
    return text;
}

std::string VideoMemory::Dump() const {
    std::string dump = "   |";
    // A ruler of tens: column 20 shows 2 and column 80 shows 8.
    for (int column = 1; column <= ScreenColumns; ++column)
        dump.push_back(column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ');
    dump += "|\n";
    for (int row = 1; row <= ScreenRows; ++row) {
        if (row < 10) dump += ' ';
        dump += std::to_string(row);
        dump += " |";
        for (int column = 1; column <= ScreenColumns; ++column)
            AppendUtf8(dump, ScreenGlyph(At(column, row).Character));
        dump += "|\n";
    }
    return dump;
}

}  // namespace gandelor::platform
