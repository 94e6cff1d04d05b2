#include "recording/RateChooser.h"

#include <string>

#include "platform/Platform.h"
#include "recording/ListSelection.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/Window.h"
#include "state/ProgramState.h"

namespace gandelor {

void PaintRateList(int highlightRow) {
    Program.PosX = 25;
    Program.PosY = 3;
    SetTextColour(ColourSet::LightMagenta);
    const int rates = Program.Database.rateListLength();
    for (int k = 1; k <= rates; ++k) {
        BlankRow(Program.PosY);
        if (MousePresent() && highlightRow == Program.PosY)
            SetColours(ColourSet::Green, ColourSet::White);
        std::string line = " ";
        line += std::to_string(k) + " = " + std::to_string(Program.Database.rate(k)) + ",- DM ";
        WriteAt(k < 10 ? 35 : 34, Program.PosY, line);
        ++Program.PosY;
        SetColours(ColourSet::Black, ColourSet::LightMagenta);
    }
    Program.RateCount = static_cast<std::int16_t>(rates);
}

void RateChooser() {
    const auto row = SelectListRow(Program.PosY - 1, PaintRateList, Cancelling::Refused);
    Program.ChosenRate = static_cast<std::int16_t>(*row - 2);
}

}  // namespace gandelor
