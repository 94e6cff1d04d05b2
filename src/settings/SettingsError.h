#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gandelor {

// A settings file the programs refuse to run with. what() names the file, and where the fault
// lies its line and key, in German, in code page 437:
//   GANDELOR.toml, Zeile 3, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The message of a fault at a line of the file; `subject` is the key or the section.
SettingsError SettingsFault(const std::filesystem::path& file, int line, std::string_view subject,
                            std::string_view fault);

}  // namespace gandelor
