/*
 * Writes settings out by walking the key tables that reading also follows, so names and value
 * forms agree on both sides. Each key fetches its own value from the settings, FileText words it,
 * and keys that are not set are left out.
 */
#include "settings/SettingsListing.h"

#include "settings/SettingsKeys.h"

namespace gandelor {

namespace {

template <typename Target>
std::string KeyLines(std::span<const KnownKey<Target>> keys, const Target& target) {
    std::string lines;
    for (const KnownKey<Target>& key : keys) {
        if (const std::optional<StoredValue> stored = key.Stored(target))
            lines.append(key.Name).append(" = ").append(FileText(key.Rule, *stored)).append("\n");
    }
    return lines;
}

}  // namespace

std::string SettingsListing(const LoadedSettings& loaded) {
    const std::string file = loaded.File.string();
    std::string text = loaded.FromFile
                           ? "# Einstellungen aus " + file + "\n"
                           : "# " + file + " gibt es nicht: es gelten die Voreinstellungen.\n";
    for (const KnownSection& section : KnownSections()) {
        const std::string lines = KeyLines(section.Keys, loaded.Values);
        // A section with no key set is dropped together with its header.
        if (!lines.empty()) text.append("\n[").append(section.Name).append("]\n").append(lines);
    }
    // The map yields projects by ascending number. One that sets nothing still gets its header.
    for (const auto& [project, own] : loaded.Values.Projects) {
        text.append("\n[").append(ProjectSectionName).append(".").append(std::to_string(project));
        text.append("]\n").append(KeyLines(ProjectKeys(), own));
    }
    return text;
}

}  // namespace gandelor
