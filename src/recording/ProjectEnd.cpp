#include "recording/ProjectEnd.h"

#include "database/ClockStamp.h"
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

// Ends the open entry of the chosen project. The end is the moment the project was chosen,
// however long the rate choice then takes; without a rate the entry stays open.
void EndChosenProject() {
    OpenWorkScreen(ColourSet::Red, Title);
    ProjectChooser();
    if (Program.AbortFlag > 0) return;
    const int project = Program.ChosenProject;
    const PackedStamp end = ClockStamp();

    const int slot = Program.Database.firstBegunSlot(project);
    if (slot == 0) {
        OpenWorkWindow(ColourSet::LightBlue);
        FlashMessage(ColourSet::LightRed, ColourSet::White, 8, 12,
                     " K e i n    P r o j e k t b e g i n n    e i n g e t r a g e n  ! ", 1500,
                     Beep::Yes);
        return;
    }

    OpenWorkScreen(ColourSet::LightMagenta, Title);
    PaintRateList(3);
    if (Program.RateCount == 0) {
        OpenWorkWindow(ColourSet::LightMagenta);
        FlashMessage(ColourSet::LightRed, ColourSet::White, 5, 12,
                     " K e i n    V e r r e c h n u n g s s a t z    e i n g e t r a g e n ! ",
                     2000, Beep::Yes);
        return;
    }
    SetTextColour(ColourSet::LightCyan);
    WriteAt(16, Program.PosY + 2, RateChoicePrompt);

    Program.Database.setEndStamp(project, slot, end);
    Program.Database.setState(project, slot, EntryState::Ended);
    RateChooser();
    Program.Database.setRateNumber(project, slot, static_cast<std::uint8_t>(Program.ChosenRate));
    FlashMessage(ColourSet::Red, ColourSet::White, 20, Program.PosY + 4,
                 StampConfirmation(" Projektende:  ", end), 2000, Beep::No);
}

}  // namespace

void ProjectEnd() {
    EndChosenProject();
    Program.MenuRow = 80;
}

}  // namespace gandelor
