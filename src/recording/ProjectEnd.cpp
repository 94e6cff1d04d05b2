#include "recording/ProjectEnd.h"

#include <cstdint>
#include <optional>

#include "database/PackedStamp.h"
#include "platform/Platform.h"
#include "recording/ProjectChooser.h"
#include "recording/RateChooser.h"
#include "recording/StampConfirmation.h"
#include "screen/Colours.h"
#include "screen/Messages.h"
#include "screen/WorkScreen.h"
#include "state/ProgramState.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

constexpr std::string_view Title = " Zeiterfassung: Projektende ";

void ShowNoBegin() {
    OpenWorkWindow(ColourSet::LightBlue);
    FlashMessage(ColourSet::LightRed, ColourSet::White, 8, 12,
                 " K e i n    P r o j e k t b e g i n n    e i n g e t r a g e n  ! ", 1500,
                 Beep::Yes);
}

// Ends the entry that was open when the project was chosen, wherever it stands now; false when
// it is no longer open (another program ended or removed it meanwhile).
bool StampEnd(TimeDatabase& record, int project, PackedStamp begun, PackedStamp end, int rate) {
    const int slot = record.firstBegunSlot(project);
    if (slot == 0 || record.beginStamp(project, slot) != begun) return false;
    record.setEndStamp(project, slot, end);
    record.setState(project, slot, EntryState::Ended);
    record.setRateNumber(project, slot, static_cast<std::uint8_t>(rate));
    return true;
}

}  // namespace

// Ends the open entry of the chosen project. The end is the moment the project was chosen,
// however long the rate choice then takes; without a rate the entry stays open.
void ProjectEnd() {
    const std::optional<int> project = ChooseProjectOnWorkScreen(ColourSet::Red, Title);
    if (!project) return;
    const PackedStamp end = ClockStamp(platform::Now());

    const int slot = Program.Database.firstBegunSlot(*project);
    if (slot == 0) {
        ShowNoBegin();
        return;
    }
    const PackedStamp begun = Program.Database.beginStamp(*project, slot);

    OpenWorkScreen(ColourSet::LightMagenta, Title);
    const ListPlacement rates = PaintRateList(FirstListRow);
    if (Program.Database.rateListLength() == 0) {
        OpenWorkWindow(ColourSet::LightMagenta);
        FlashMessage(ColourSet::LightRed, ColourSet::White, 5, 12,
                     " K e i n    V e r r e c h n u n g s s a t z    e i n g e t r a g e n ! ",
                     2000, Beep::Yes);
        return;
    }
    SetTextColour(ColourSet::LightCyan);
    WriteAt(16, rates.RowBelow + 2, RateChoicePrompt);

    const int rate = RateChooser(rates);
    if (!ChangeRecord([p = *project, begun, end, rate](TimeDatabase& record) {
            return StampEnd(record, p, begun, end, rate);
        })) {
        ShowNoBegin();
        return;
    }
    FlashMessage(ColourSet::Red, ColourSet::White, 20, rates.RowBelow + 4,
                 StampConfirmation(" Projektende:  ", end), 2000, Beep::No);
}

}  // namespace gandelor
