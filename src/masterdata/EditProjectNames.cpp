/*
 * Each pass lists the projects, asks for a number and a new name, and stores the name through
 * ChangeRecord. The change goes through only if the record still holds the name that was on
 * screen.
 */
#include "masterdata/EditProjectNames.h"

#include <string>

#include "masterdata/MasterDataInput.h"
#include "masterdata/ProjectNameScreen.h"
#include "screen/Colours.h"
#include "screen/LineInput.h"
#include "screen/Messages.h"
#include "state/ProgramState.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

Pass EditProjectNamePass() {
    const int listed = OpenProjectNameScreen(ColourSet::Green, " Editor: Projekte ");
    const int belowList = RowBelowList(listed);
    const auto project =
        AskListPlace(24, belowList, listed, "Projektnummer f\x81r \x8Enderung eingeben  ");
    if (!project) return Pass::BackToMenu;
    SetTextColour(ColourSet::LightCyan);
    // With 5 projects listed, belowList is 8: the number is asked in row 10 and the name in row
    // 12, where AskListPlace showed its refusals.
    const std::string name =
        LineInput(2, belowList + 4, NameLength, "Projektbezeichnung eingeben  0 = MENU");
    // A lone "0" leads back, so it cannot become a name.
    if (name == BackToMenuText) return Pass::BackToMenu;
    const std::string shown(Program.Database.name(project->Number));
    // An empty name would end the list here and hide every project behind it.
    const bool changed = ChangeRecord(
        [number = project->Number, shown, name = name.empty() ? " " : name](TimeDatabase& record) {
            // Another GANDELOR may have renamed or removed it meanwhile.
            if (record.projectListLength() < number || record.name(number) != shown) return false;
            record.setName(number, name);
            return true;
        });
    if (!changed) Refuse(21, belowList + 6, ChangedMeanwhile);
    return Pass::Again;
}

}  // namespace

void EditProjectNames() {
    RunPasses(EditProjectNamePass);
}

}  // namespace gandelor
