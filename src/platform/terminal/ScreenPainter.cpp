#include "platform/terminal/ScreenPainter.h"

#include "platform/Cp437.h"

namespace gandelor::platform {

namespace {
constexpr std::uint8_t Blank = ' ';
}  // namespace

ScreenPainter::ScreenPainter(const Terminfo& terminfo)
    : terminfo_(terminfo),
      colours_(terminfo.String("setaf") ? terminfo.Number("colors") : 0),
      reset_(terminfo.Expand("sgr0")),
      clear_(terminfo.Expand("clear")),
      bold_(terminfo.Expand("bold")),
      reverse_(terminfo.Expand("rev")) {
    for (int colour = 0; colour < 16 && colour < colours_; ++colour) {
        foreground_[colour] = terminfo.Expand("setaf", colour);
        background_[colour] = terminfo.Expand("setab", colour);
    }
}

TerminalPen ScreenPainter::PenOf(const Cell& cell) const {
    return PenFor(cell.Foreground, cell.Background, colours_);
}

// A blank shows nothing of its text colour; with eight colours, bright colours and their dark
// twins may look the same too.
bool ScreenPainter::LooksTheSame(const Cell& shown, const Cell& wanted) const {
    if (shown.Character != wanted.Character) return false;
    const TerminalPen shownPen = PenOf(shown);
    const TerminalPen wantedPen = PenOf(wanted);
    return shownPen == wantedPen ||
           (wanted.Character == Blank && SameBackground(shownPen, wantedPen));
}

bool ScreenPainter::DrawsAsShown(const TerminalPen& pen, const Cell& cell) const {
    const TerminalPen cellPen = PenOf(cell);
    return pen == cellPen || (cell.Character == Blank && SameBackground(pen, cellPen));
}

void ScreenPainter::MoveTo(std::string& out, Position position) {
    if (cursor_ == position) return;
    const std::string move = terminfo_.Expand("cup", position.Row - 1, position.Column - 1);
    // A few cells further along the row, writing the cells in between again as they are is
    // shorter than the move, if the pen in use draws them so.
    if (cursor_ && pen_ && cursor_->Row == position.Row && cursor_->Column < position.Column) {
        std::string between;
        int column = cursor_->Column;
        for (; column < position.Column && between.size() < move.size(); ++column) {
            const Cell& cell = shown_[position.Row - 1][column - 1];
            if (!DrawsAsShown(*pen_, cell)) break;
            AppendUtf8(between, ScreenGlyph(cell.Character));
        }
        if (column == position.Column && between.size() < move.size()) {
            out += between;
            cursor_ = position;
            return;
        }
    }
    out += move;
    cursor_ = position;
}

void ScreenPainter::Use(std::string& out, TerminalPen pen) {
    if (pen_ == pen) return;
    // Bold and reverse can only be switched off by resetting every attribute.
    if (!pen_ || (pen_->Bold && !pen.Bold) || (pen_->Reverse && !pen.Reverse)) {
        out += reset_;
        pen_ = TerminalPen{};
    }
    if (pen.Foreground >= 0 && pen.Foreground != pen_->Foreground)
        out += foreground_[pen.Foreground];
    if (pen.Background >= 0 && pen.Background != pen_->Background)
        out += background_[pen.Background];
    if (pen.Bold && !pen_->Bold) out += bold_;
    if (pen.Reverse && !pen_->Reverse) out += reverse_;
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
            if (known_ && LooksTheSame(shown, cell)) continue;
            MoveTo(out, {column, row});
            Use(out, PenOf(cell));
            AppendUtf8(out, ScreenGlyph(cell.Character));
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
