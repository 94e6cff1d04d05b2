#pragma once
// GANDELOR.toml beside the data file. An archive file in GANDELOR-Archiv is read with the
// settings beside that folder, so that it shows the same currency and rules as the data file it
// came from.

#include <filesystem>

#include "settings/Settings.h"

namespace gandelor {

// The settings that a run works with, and where they were looked for.
struct LoadedSettings {
    Settings Values;
    std::filesystem::path File;
    bool FromFile = false;  // false: there is no such file, every value is its start value
};

// The settings file of a data file (through the symbolic links at its end, as its archive
// folder lies beside the file itself).
std::filesystem::path SettingsFileOf(const std::filesystem::path& dataFile);

// Throws SettingsError for a file that cannot be read or is refused (SettingsOfText).
LoadedSettings LoadSettings(const std::filesystem::path& dataFile);

}  // namespace gandelor
