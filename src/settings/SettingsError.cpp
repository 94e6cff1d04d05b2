/*
 * Builds the message for a fault at a line; an empty subject takes its comma with it, leaving
 * "file, Zeile 3: fault."
 */
#include "settings/SettingsError.h"

namespace gandelor {

SettingsError SettingsFault(const std::filesystem::path& file, int line, std::string_view subject,
                            std::string_view fault) {
    std::string message = file.string() + ", Zeile " + std::to_string(line);
    if (!subject.empty()) message.append(", ").append(subject);
    return SettingsError(message.append(": ").append(fault).append("."));
}

}  // namespace gandelor
