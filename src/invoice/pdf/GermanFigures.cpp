/*
 * Turns cents, minutes, days and IBANs into the text of a German invoice, with integer arithmetic
 * and without asking a locale.
 */
#include "invoice/pdf/GermanFigures.h"

#include <cstdio>

namespace gandelor {

std::string EuroAmount(Cents amount) {
    // Split from its sign, as -5 / 100 is 0: -5 gives "-0,05 €".
    const Cents magnitude = amount < 0 ? -amount : amount;
    const std::string euros = std::to_string(magnitude / 100);
    std::string text = amount < 0 ? "-" : "";
    for (std::size_t at = 0; at < euros.size(); ++at) {
        // Sets a dot wherever a multiple of three digits remains: for 1234567 before the 2 and the
        // 5, giving 1.234.567.
        if (at > 0 && (euros.size() - at) % 3 == 0) text += '.';
        text += euros[at];
    }
    char cents[4];
    std::snprintf(cents, sizeof cents, ",%02d", static_cast<int>(magnitude % 100));
    return text + cents + " €";
}

std::string HoursAndMinutes(int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
    return text;
}

std::string GermanDate(std::chrono::sys_days day) {
    const std::chrono::year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

std::string IbanInGroups(std::string_view iban) {
    std::string grouped;
    int inGroup = 0;
    for (const char c : iban) {
        if (c == ' ') continue;
        // The space waits for the next character, so a full last group gets none after it.
        if (inGroup == 4) {
            grouped += ' ';
            inGroup = 0;
        }
        grouped += c;
        ++inGroup;
    }
    return grouped;
}

}  // namespace gandelor
