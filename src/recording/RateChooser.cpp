/*
 * Paints the hourly rates as a numbered list and returns the number of the one chosen.
 * PaintRateList serves both for the first painting and as the repainter of the shared selection
 * loop.
 */
#include "recording/RateChooser.h"

#include <string>

#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/Window.h"
#include "settings/MoneyUnit.h"
#include "settings/SettingsInForce.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {
constexpr int ListColumn = 25;
}  // namespace

ListPlacement PaintRateList(int highlightRow) {
    SetTextColour(ColourSet::LightMagenta);
    const int rates = Program.Database.rateListLength();
    for (int k = 1; k <= rates; ++k) {
        const int row = FirstListRow + k - 1;
        BlankRow(row);
        if (MousePresent() && highlightRow == row) SetColours(ColourSet::Green, ColourSet::White);
        std::string line = " ";
        line += std::to_string(k) + " = " +
                WithCurrency(std::to_string(Program.Database.rate(k)) + ",-", CurrentSettings(),
                             MoneyOutput::Screen) +
                " ";
        // Starting one column further left from 10 on keeps the units digits of all one- and
        // two-digit numbers in column 36.
        WriteAt(k < 10 ? 35 : 34, row, line);
        SetColours(ColourSet::Black, ColourSet::LightMagenta);
    }
    return {ListColumn, FirstListRow + rates};
}

int RateChooser(const ListPlacement& list) {
    // With Cancelling::Refused the loop returns only from a choice, so the optional holds a value.
    return *SelectListLine(list.RowBelow - 1, PaintRateList, Cancelling::Refused);
}

}  // namespace gandelor
