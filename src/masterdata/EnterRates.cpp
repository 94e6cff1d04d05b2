#include "masterdata/EnterRates.h"

#include <string>

#include "masterdata/MasterDataInput.h"
#include "masterdata/RateScreen.h"
#include "screen/Colours.h"
#include "screen/LineInput.h"
#include "screen/Window.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

Pass EnterRatePass() {
    const int listed = OpenRateScreen(ColourSet::Magenta, " Eingabe: Verrechnungss\x84tze ");
    if (listed == RateListLength) {
        Refuse(11, 13, " Keine weiteren Eintr\x84ge von Verrechnungss\x84tzen m\x94glich ! ");
        return Pass::BackToMenu;
    }
    const int place = listed + 1;
    const int belowList = RowBelowList(listed);
    SetTextColour(ColourSet::LightCyan);
    WriteAt(19, belowList + 4, RemoveLastHint);
    const std::string typed =
        LineInput(23, belowList + 2, 4, std::to_string(place) + ". Verrechnungssatz  (0 = MENU)  ");
    const Appending answer = AppendingAnswer(typed, listed);
    if (answer == Appending::BackToMenu) return Pass::BackToMenu;
    if (answer == Appending::RemoveLast) {
        Program.Database.setRate(listed, 0);
        return Pass::Again;
    }
    // The hint makes room for a refusal. An amount of 0 leaves the list as it is.
    BlankRow(belowList + 4);
    if (const auto amount = RateAmount(typed, 23, belowList + 4))
        Program.Database.setRate(place, *amount);
    return Pass::Again;
}

}  // namespace

void EnterRates() {
    RunPasses(EnterRatePass);
}

}  // namespace gandelor
