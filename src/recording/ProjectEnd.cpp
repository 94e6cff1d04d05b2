#include "recording/ProjectEnd.h"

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

namespace gandelor {

namespace {

constexpr std::string_view Title = " Zeiterfassung: Projektende ";

}  // namespace

// Ends the open entry of the chosen project. The end is the moment the project was chosen,
// however long the rate choice then takes; without a rate the entry stays open.
void ProjectEnd() {
    const std::optional<int> project = ChooseProjectOnWorkScreen(ColourSet::Red, Title);
    if (!project) return;
    const PackedStamp end = ClockStamp(platform::Now());

    const int slot = Program.Database.firstBegunSlot(*project);
    if (slot == 0) {
        OpenWorkWindow(ColourSet::LightBlue);
        FlashMessage(ColourSet::LightRed, ColourSet::White, 8, 12,
                     " K e i n    P r o j e k t b e g i n n    e i n g e t r a g e n  ! ", 1500,
                     Beep::Yes);
        return;
    }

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

    Program.Database.setEndStamp(*project, slot, end);
    Program.Database.setState(*project, slot, EntryState::Ended);
    const int rate = RateChooser(rates);
    Program.Database.setRateNumber(*project, slot, static_cast<std::uint8_t>(rate));
    FlashMessage(ColourSet::Red, ColourSet::White, 20, rates.RowBelow + 4,
                 StampConfirmation(" Projektende:  ", end), 2000, Beep::No);
}

}  // namespace gandelor
