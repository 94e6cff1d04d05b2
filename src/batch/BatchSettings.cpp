/*
 * Probes the settings by loading them: a SettingsError becomes a shown message and FileProblem,
 * while any other exception passes on to the caller.
 */
#include "batch/BatchSettings.h"

#include "batch/BatchMessages.h"
#include "settings/SettingsError.h"
#include "settings/SettingsFile.h"

namespace gandelor {

std::optional<ExitCode> RefusalOfSettings(const std::filesystem::path& dataFile) {
    try {
        LoadSettings(dataFile);
    } catch (const SettingsError& refused) {
        ShowBatchMessage(refused.what());
        return ExitCode::FileProblem;
    }
    return std::nullopt;
}

}  // namespace gandelor
