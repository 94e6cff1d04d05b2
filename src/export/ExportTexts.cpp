#include "export/ExportTexts.h"

#include <cstdio>

namespace gandelor {

std::string IsoMinuteText(const StampParts& moment) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", moment.Year, moment.Month,
                  moment.Day, moment.Hour, moment.Minute);
    return text;
}

std::string DurationText(HoursMinutes time) {
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", time.Hours, time.Minutes);
    return text;
}

std::string MoneyFigure(Pfennig amount, char decimalMark) {
    char text[32];
    const Pfennig magnitude = amount < 0 ? -amount : amount;
    std::snprintf(text, sizeof text, "%s%lld%c%02d", amount < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), decimalMark,
                  static_cast<int>(magnitude % 100));
    return text;
}

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace gandelor
