// Any text as GANDELOR.toml: it is taken or refused with SettingsError, nothing else; a refusal's
// message steers no terminal, and what is taken lists as a file that sets the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/SettingsError.h"
#include "settings/SettingsListing.h"
#include "settings/SettingsReading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gandelor;
    const std::string text(reinterpret_cast<const char*>(data), size);
    LoadedSettings loaded;
    try {
        loaded.Values = SettingsOfText(text, "GANDELOR.toml");
    } catch (const SettingsError& refused) {
        for (const char c : std::string(refused.what()))
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        return 0;
    }
    if (!(SettingsOfText(SettingsListing(loaded), "GANDELOR.toml") == loaded.Values)) std::abort();
    return 0;
}
