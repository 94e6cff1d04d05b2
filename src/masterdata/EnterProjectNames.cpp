/*
 * Each pass lists the projects and turns the typed text into an appended name, a removal or the
 * way back. The change is made only while the list still ends as it was shown.
 */
#include "masterdata/EnterProjectNames.h"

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

Pass EnterProjectNamePass() {
    const int listed = OpenProjectNameScreen(ColourSet::Yellow, " Eingabe: Projekte ");
    // Leads back rather than again, as a new pass would meet the same full list.
    if (listed == ProjectCount) {
        Refuse(21, 21, " Keine weiteren Projekteintr\x84ge m\x94glich ! ");
        return Pass::BackToMenu;
    }
    const int belowList = RowBelowList(listed);
    SetTextColour(ColourSet::LightCyan);
    WriteAt(18, belowList + 4, RemoveLastHint);
    const std::string name =
        LineInput(2, belowList + 2, NameLength, "Projektbezeichnung eingeben. 0 = MENU");
    const Appending answer = AppendingAnswer(name, listed);
    if (answer == Appending::BackToMenu) return Pass::BackToMenu;
    const std::string last(listed > 0 ? Program.Database.name(listed) : "");
    // Another GANDELOR may have taken the place or removed the name meanwhile.
    const bool changed = ChangeRecord([answer, listed, last, name](TimeDatabase& record) {
        // If 3 names were shown and a fourth has been added since, the length differs and nothing
        // is written. Comparing the last name also catches a replacement at equal length.
        if (record.projectListLength() != listed || (listed > 0 && record.name(listed) != last))
            return false;
        // AppendingAnswer gives RemoveLast only for a list that is not empty, so listed is at
        // least 1 here.
        if (answer == Appending::RemoveLast)
            record.clearName(listed);  // the entries stay and come back under a new name
        else
            record.setName(listed + 1, name);
        return true;
    });
    if (!changed) Refuse(21, belowList + 4, ChangedMeanwhile);
    return Pass::Again;
}

}  // namespace

void EnterProjectNames() {
    RunPasses(EnterProjectNamePass);
}

}  // namespace gandelor
