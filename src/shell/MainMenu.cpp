/*
 * Runs the main menu by polling mouse and keyboard in turn. MenuLoop takes a click or Enter as the
 * command of the current row and passes keys other than the cursor keys to Dispatch, which looks
 * them up; both ways meet in RunCommand. Program carries the shared state: MenuRow is the current
 * line, and LastPaintedRow spares a repaint while the mouse stays on its row.
 */
#include "shell/MainMenu.h"

#include <algorithm>
#include <optional>

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/NoCommandBeep.h"
#include "shell/HiddenKeys.h"
#include "shell/MenuTable.h"
#include "shell/TitleScreen.h"
#include "state/ProgramState.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

namespace Keys = platform::Keys;

constexpr int OutputSwitchRow = 21;

void HighlightAfterCursorKey(int row) {
    // Up on row 8 stays on row 8. The limit matters, because MenuEntryOnRow throws for a row
    // outside the menu.
    Program.MenuRow = static_cast<std::int16_t>(std::clamp(row, FirstMenuRow, LastMenuRow));
    PaintMenu(Program.MenuRow);
    Program.LastPaintedRow = Program.MenuRow;
    // The pointer has to move along, or the next pass of MenuLoop would read its old row and take
    // the highlight back there.
    if (MousePresent()) MouseSetPosition(7, Program.MenuRow);
    Program.LastShownMinute = -1;
}

AfterCommand RunCommand(const MenuEntry& entry) {
    // F10 has no handler, so without this test it would merely lead back to the title screen.
    if (entry.Key == Keys::F10) return AfterCommand::EndProgram;
    if (entry.Handler) {
        TakeCurrentRecord();
        entry.Handler();
    }
    Program.MenuRow = static_cast<std::int16_t>(entry.Row);
    return AfterCommand::BackToTitleScreen;
}

// Runs the command of a key; nothing when the key is none.
std::optional<AfterCommand> Dispatch(platform::PcKey key) {
    if (const MenuEntry* entry = MenuEntryForKey(key)) return RunCommand(*entry);
    if (key == Keys::ShiftF8) {
        ShowHiddenZero();
        return AfterCommand::BackToTitleScreen;
    }
    // Comes after Shift-F8 and before Alt-F7, so Shift-F8 stays silent while Alt-F7 beeps like an
    // unknown key before its message appears.
    NoCommandBeep();
    if (key == Keys::AltF7) {
        ShowHiddenMessage();
        return AfterCommand::BackToTitleScreen;
    }
    Program.LastShownMinute = -1;
    return std::nullopt;
}

}  // namespace

void PaintMenu(int highlightRow) {
    for (int row = FirstMenuRow; row <= LastMenuRow; ++row) {
        if (row == highlightRow && MousePresent()) SetColours(ColourSet::Blue, ColourSet::White);
        WriteAt(7, row, MenuEntryOnRow(row).Text);
        SetColours(ColourSet::Black, ColourSet::Yellow);
        if (row == OutputSwitchRow) {
            SetTextColour(Program.OutputToPrinter == 0 ? ColourSet::LightGreen
                                                       : ColourSet::LightCyan);
            platform::Write(Program.OutputStatusText);
            SetTextColour(ColourSet::Yellow);
            // The text is written once per title screen; DrawTitleScreen sets it again, and
            // repaints in between add nothing.
            Program.OutputStatusText.clear();
        }
    }
    ParkCursor();
}

AfterCommand MenuLoop() {
    for (;;) {
        RefreshStatusLine();
        if (MousePresent()) {
            const int leftPresses = MouseButtonPresses(MouseButton::Left);
            Program.MenuRow = static_cast<std::int16_t>(MouseRow());
            if (Program.MenuRow != Program.LastPaintedRow) {
                PaintMenu(Program.MenuRow);
                Program.LastPaintedRow = Program.MenuRow;
            }
            if (leftPresses >= 1) return RunCommand(MenuEntryOnRow(Program.MenuRow));
            ParkCursor();
        }
        // Going round instead of waiting for a key keeps the clock and the highlight up to date.
        if (!platform::KeyPressed()) continue;
        const platform::PcKey key = platform::ReadPcKey();
        SetBackground(ColourSet::Black);
        if (key == Keys::Enter) return RunCommand(MenuEntryOnRow(Program.MenuRow));
        if (key == Keys::Up) {
            HighlightAfterCursorKey(Program.MenuRow - 1);
        } else if (key == Keys::Down) {
            HighlightAfterCursorKey(Program.MenuRow + 1);
        } else if (const auto after = Dispatch(key)) {
            return *after;
        }
    }
}

}  // namespace gandelor
