#include "platform/terminal/ScreenPainter.h"

#include "platform/Cp437.h"

namespace gandelor::platform {

ScreenPainter::ScreenPainter(const Terminfo& terminfo)
    : terminfo_(terminfo),
      colours_(terminfo.String("setaf") ? terminfo.Number("colors") : 0),
      reset_(terminfo.Expand("sgr0")),
      clear_(terminfo.Expand("clear")),
      bold_(terminfo.Expand("bold")) {
    for (int colour = 0; colour < 16 && colour < colours_; ++colour) {
        foreground_[colour] = terminfo.Expand("setaf", colour);
        background_[colour] = terminfo.Expand("setab", colour);
    }
}

void ScreenPainter::MoveTo(std::string& out, Position position) {
    if (cursor_ == position) return;
    out += terminfo_.Expand("cup", position.Row - 1, position.Column - 1);
    cursor_ = position;
}

void ScreenPainter::Use(std::string& out, TerminalPen pen) {
    if (pen_ == pen) return;
    // Bold can only be switched off by resetting every attribute.
    if (!pen_ || (pen_->Bold && !pen.Bold)) {
        out += reset_;
        pen_ = TerminalPen{};
    }
    if (pen.Foreground >= 0 && pen.Foreground != pen_->Foreground)
        out += foreground_[pen.Foreground];
    if (pen.Background >= 0 && pen.Background != pen_->Background)
        out += background_[pen.Background];
    if (pen.Bold && !pen_->Bold) out += bold_;
    pen_ = pen;
}

std::string ScreenPainter::Paint(const VideoMemory& screen) {
    std::string out;
    if (!known_) {
        // The parts of a larger terminal outside the screen stay blank in its default colours.
        out += reset_ + clear_;
        pen_.reset();
        cursor_ = Position{1, 1};
    }
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& cell = screen.At(column, row);
            Cell& shown = shown_[row - 1][column - 1];
            if (known_ && shown == cell) continue;
            MoveTo(out, {column, row});
            Use(out, PenFor(cell.Foreground, cell.Background, colours_));
            AppendUtf8(out, Cp437ToUnicode(cell.Character));
            shown = cell;
            // After the last column terminals differ: some wrap at once, some at the next write.
            if (column < ScreenColumns)
                cursor_ = Position{column + 1, row};
            else
                cursor_.reset();
        }
    }
    known_ = true;
    MoveTo(out, {screen.CursorColumn(), screen.CursorRow()});
    return out;
}

}  // namespace gandelor::platform
