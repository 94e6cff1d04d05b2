#pragma once

#include <string>

#include "settings/SettingsFile.h"

namespace gandelor {

// gandelor --settings: where the settings come from, then every value in force as the file
// writes it, in UTF-8. The lines after the first are a settings file that sets the same.
std::string SettingsListing(const LoadedSettings& loaded);

}  // namespace gandelor
