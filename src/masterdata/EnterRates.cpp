/*
 * Each pass lists the rates and appends the typed amount, or sets the last one to 0 when nothing
 * was typed. The optional amount carries that choice into the record change, which is refused if
 * the end of the list has moved.
 */
#include "masterdata/EnterRates.h"

#include <cstdint>
#include <optional>
#include <string>

#include "masterdata/MasterDataInput.h"
#include "masterdata/RateScreen.h"
#include "screen/Colours.h"
#include "screen/LineInput.h"
#include "screen/Messages.h"
#include "screen/Window.h"
#include "state/ProgramState.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

Pass EnterRatePass() {
    const int listed = OpenRateScreen(ColourSet::Magenta, " Eingabe: Verrechnungss\x84tze ");
    if (listed == RateListLength) {
        Refuse(11, 13, " Keine weiteren Eintr\x84ge von Verrechnungss\x84tzen m\x94glich ! ");
        return Pass::BackToMenu;
    }
    const int place = listed + 1;
    // With 5 rates listed this is row 8: the prompt for place 6 stands in row 10, hint and
    // refusals in row 12.
    const int belowList = RowBelowList(listed);
    SetTextColour(ColourSet::LightCyan);
    WriteAt(19, belowList + 4, RemoveLastHint);
    const std::string typed =
        LineInput(23, belowList + 2, 4, std::to_string(place) + ". Verrechnungssatz  (0 = MENU)  ");
    const Appending answer = AppendingAnswer(typed, listed);
    if (answer == Appending::BackToMenu) return Pass::BackToMenu;
    // Stays empty for a removal.
    std::optional<std::uint16_t> amount;
    if (answer == Appending::Append) {
        // The hint makes room for a refusal. An amount of 0 leaves the list as it is.
        BlankRow(belowList + 4);
        amount = RateAmount(typed, 23, belowList + 4);
        if (!amount) return Pass::Again;
    }
    const std::uint16_t last = listed > 0 ? Program.Database.rate(listed) : 0;
    // Another GANDELOR may have taken the place or removed the rate meanwhile.
    const bool changed = ChangeRecord([listed, last, amount](TimeDatabase& record) {
        if (record.rateListLength() != listed || (listed > 0 && record.rate(listed) != last))
            return false;
        // Tests whether an amount is present, not its value, so an appended 0 is not taken for a
        // removal. Without an amount, listed is at least 1, as AppendingAnswer removes nothing
        // from an empty list.
        if (amount)
            record.setRate(listed + 1, *amount);
        else
            record.setRate(listed, 0);
        return true;
    });
    if (!changed) Refuse(25, belowList + 4, ChangedMeanwhile);
    return Pass::Again;
}

}  // namespace

void EnterRates() {
    RunPasses(EnterRatePass);
}

}  // namespace gandelor
