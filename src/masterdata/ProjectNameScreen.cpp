/*
 * Draws the work window with its title, then one light green row for each project name the
 * database lists.
 */
#include "masterdata/ProjectNameScreen.h"

#include <string>

#include "masterdata/MasterDataInput.h"
#include "screen/Colours.h"
#include "screen/WorkScreen.h"

namespace gandelor {

int OpenProjectNameScreen(ColourSet frame, std::string_view title) {
    OpenWorkScreen(frame, title);
    SetTextColour(ColourSet::LightGreen);
    const int listed = Program.Database.projectListLength();
    for (int k = 1; k <= listed; ++k) {
        // Numbers right-aligned in columns 12 and 13, every name from column 18.
        std::string number = k < 10 ? " " : "";
        // Place 7 becomes " 7" and place 12 "12", so with the four characters of " =  " the name
        // starts at 12 + 6 = 18.
        number += std::to_string(k);
        WriteAt(12, ListRow(k), number + " =  " + std::string(Program.Database.name(k)));
    }
    return listed;
}

}  // namespace gandelor
