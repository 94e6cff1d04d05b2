#pragma once
// The 80 x 25 text screen as the PC's video memory held it: one character and one colour
// attribute per cell, plus the cursor and the current colours. Both full-screen back ends draw
// into it; the terminal sends only the cells that changed since its last refresh.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gandelor::platform {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

struct Cell {
    std::uint8_t Character = ' ';
    std::uint8_t Foreground = 7;  // 0..15
    std::uint8_t Background = 0;  // 0..15
    bool operator==(const Cell&) const = default;
};

class VideoMemory {
  public:
    void ClearScreen();  // blanks in the current colours, cursor to (1, 1)
    void GotoXY(int column, int row);
    void SetTextColour(std::uint8_t colour);
    void SetBackground(std::uint8_t colour);
    void Write(std::string_view cp437);  // CR, LF, wrap at column 80, scroll after row 25

    const Cell& At(int column, int row) const;  // 1-based
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    std::uint8_t TextColour() const { return foreground_; }
    std::uint8_t Background() const { return background_; }

    std::string RowText(int row) const;  // the 80 characters of a row, CP437
    std::string Dump() const;            // the whole screen, readable, for failure reports

  private:
    void Put(std::uint8_t character);
    void NewLine();
    std::array<std::array<Cell, ScreenColumns>, ScreenRows> cells_{};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    std::uint8_t foreground_ = 7;
    std::uint8_t background_ = 0;
};

}  // namespace gandelor::platform
