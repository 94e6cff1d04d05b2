#include "corrections/LatestEntry.h"

#include "corrections/CorrectionMessages.h"
#include "recording/ProjectChooser.h"
#include "screen/WorkScreen.h"

namespace gandelor {

std::optional<LatestEntry> ChooseLatestEntry(ColourSet frame, std::string_view title) {
    OpenWorkScreen(frame, title);
    ProjectChooser();
    if (Program.AbortFlag > 0) return std::nullopt;
    const int project = Program.ChosenProject;
    const int latest = Program.Database.entryCount(project);
    if (latest == 0) {
        ShowNoEntries();
        return std::nullopt;
    }
    return LatestEntry{project, latest};
}

}  // namespace gandelor
