#include "corrections/LatestEntry.h"

#include "corrections/CorrectionMessages.h"
#include "recording/ProjectChooser.h"

namespace gandelor {

std::optional<LatestEntry> ChooseLatestEntry(ColourSet frame, std::string_view title) {
    const std::optional<int> project = ChooseProjectOnWorkScreen(frame, title);
    if (!project) return std::nullopt;
    const int latest = Program.Database.entryCount(*project);
    if (latest == 0) {
        ShowNoEntries();
        return std::nullopt;
    }
    return LatestEntry{*project, latest};
}

}  // namespace gandelor
