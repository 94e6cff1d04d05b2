#include "export/ExportTexts.h"

#include <charconv>

namespace gandelor {

namespace {

// Prompts and status bars start the program often: the texts are put together by hand rather
// than by printf, which costs more than the rest of an export.
void AppendNumber(std::string& out, long long value, int digits = 1) {
    char text[24];
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    const auto length = static_cast<int>(end - text);
    if (length < digits) out.append(static_cast<std::size_t>(digits - length), '0');
    out.append(text, end);
}

}  // namespace

std::string IsoMinuteText(const StampParts& moment) {
    std::string text;
    AppendNumber(text, moment.Year, 4);
    text += '-';
    AppendNumber(text, moment.Month, 2);
    text += '-';
    AppendNumber(text, moment.Day, 2);
    text += 'T';
    AppendNumber(text, moment.Hour, 2);
    text += ':';
    AppendNumber(text, moment.Minute, 2);
    return text;
}

std::string DurationText(HoursMinutes time) {
    std::string text;
    AppendNumber(text, time.Hours);
    text += ':';
    AppendNumber(text, time.Minutes, 2);
    return text;
}

std::string MoneyFigure(Pfennig amount, char decimalMark) {
    std::string text = amount < 0 ? "-" : "";
    const Pfennig magnitude = amount < 0 ? -amount : amount;
    AppendNumber(text, magnitude / 100);
    text += decimalMark;
    AppendNumber(text, magnitude % 100, 2);
    return text;
}

std::string JsonString(std::string_view utf8) {
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace gandelor
