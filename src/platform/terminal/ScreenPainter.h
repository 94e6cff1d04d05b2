#pragma once
// Brings the terminal in line with the video memory: remembers what the terminal shows and sends
// only the cells that look different since, in the terminal's own control strings (terminfo), the
// characters in UTF-8. The result is one string, for one write.

#include <array>
#include <optional>
#include <string>

#include "platform/VideoMemory.h"
#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {

class ScreenPainter {
  public:
    explicit ScreenPainter(const Terminfo& terminfo);

    // The bytes that make the terminal show `screen` (from its top-left corner) with the cursor
    // in place; empty when nothing changed.
    std::string Paint(const VideoMemory& screen);

    // What the terminal shows is unknown (start, resize, something else drawn over it): the next
    // paint clears it and sends every cell.
    void Invalidate() { known_ = false; }

  private:
    struct Position {
        int Column;
        int Row;
        bool operator==(const Position&) const = default;
    };
    TerminalPen PenOf(const Cell& cell) const;
    bool LooksTheSame(const Cell& shown, const Cell& wanted) const;
    bool DrawsAsShown(const TerminalPen& pen, const Cell& cell) const;
    // Moves the cursor, by writing shown cells over again where that takes fewer bytes.
    void MoveTo(std::string& out, Position position);
    void Use(std::string& out, TerminalPen pen);

    const Terminfo& terminfo_;
    int colours_;
    std::string reset_;
    std::string clear_;
    std::string bold_;
    std::string reverse_;
    std::array<std::string, 16> foreground_;
    std::array<std::string, 16> background_;

    bool known_ = false;
    std::array<std::array<Cell, ScreenColumns>, ScreenRows> shown_{};
    std::optional<Position> cursor_;  // unknown after a write into the last column
    std::optional<TerminalPen> pen_;  // unknown at start and after a reset
};

}  // namespace gandelor::platform
