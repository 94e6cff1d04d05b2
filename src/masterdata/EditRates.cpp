#include "masterdata/EditRates.h"

#include <cstdint>
#include <string>

#include "masterdata/BilledRateQuestion.h"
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

Pass EditRatePass() {
    const int listed = OpenRateScreen(ColourSet::Yellow, " Editor: Verrechnungss\x84tze ");
    const int belowList = RowBelowList(listed);
    const auto place =
        AskListPlace(20, belowList, listed, "Verrechnungssatz f\x81r \x8Enderung eingeben  ");
    if (!place) return Pass::BackToMenu;
    BlankRow(belowList + 2);
    SetTextColour(ColourSet::LightCyan);
    const std::string typed =
        LineInput(20, belowList + 2, 4, place->Typed + ". Verrechnungssatz  (RET = MENU)  ");
    if (typed.empty()) return Pass::BackToMenu;
    // 0 is an amount like any other here: it ends the list at this place.
    const auto amount = RateAmount(typed, 20, belowList + 4);
    if (!amount) return Pass::Again;
    const int number = place->Number;
    const std::uint16_t shown = Program.Database.rate(number);
    // Another GANDELOR may have changed or removed it meanwhile.
    const auto stillShown = [number, shown](const TimeDatabase& record) {
        return record.rateListLength() >= number && record.rate(number) == shown;
    };
    // Billed entries are counted as the file holds them now, with the stamps and billing marks
    // that other programs made while the amount was typed.
    TakeCurrentRecord();
    if (stillShown(Program.Database) && *amount != shown) {
        const int billed = BilledEntriesWithRate(Program.Database, number);
        if (billed > 0 && !BilledEntriesMayChange(billed, 20, belowList + 4)) return Pass::Again;
    }
    const bool changed = ChangeRecord([number, amount = *amount, stillShown](TimeDatabase& record) {
        if (!stillShown(record)) return false;
        record.setRate(number, amount);
        return true;
    });
    if (!changed) Refuse(25, belowList + 4, ChangedMeanwhile);
    return Pass::Again;
}

}  // namespace

void EditRates() {
    RunPasses(EditRatePass);
}

}  // namespace gandelor
