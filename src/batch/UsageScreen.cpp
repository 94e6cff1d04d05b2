/*
 * Prints a fixed block of lines and returns once a key has been read.
 */
#include "batch/UsageScreen.h"

#include <array>
#include <string_view>

#include "platform/Platform.h"

namespace gandelor {

void ShowUsageScreen() {
    // The last text is split after \x81 because the c that follows is a hex digit and would be
    // taken into the escape.
    constexpr auto Lines = std::to_array<std::string_view>({
        "",
        "",
        "  O R V A  -  Software",
        "",
        "",
        "",
        "  Zeiterfassung GANDELOR von O R V A - Software",
        "",
        "",
        "Syntax: GANDELKO b 1     (Beginn  Projekt No.1)",
        "        GANDELKO e 1 4   (Ende    Projekt No.1  optional Satz No.4)",
        "",
        "",
        "Weiter --> Taste dr\x81"
        "cken !",
    });
    for (const std::string_view line : Lines) platform::WriteLine(line);
    platform::ReadPcKey();
}

}  // namespace gandelor
