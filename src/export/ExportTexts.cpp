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

// The bytes that may follow a lead byte in a well-formed UTF-8 sequence, as Unicode's table 3-7
// lists them: no overlong forms, no surrogates, nothing beyond U+10FFFF.
struct SequenceShape {
    std::size_t Length = 0;  // 0: no lead byte
    unsigned char SecondLow = 0x80;
    unsigned char SecondHigh = 0xBF;
};

SequenceShape ShapeOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2};
    if (lead == 0xE0) return {3, 0xA0};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3};
    if (lead == 0xF0) return {4, 0x90};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return {4};
    return {};
}

// The sequence at the start of `text`, whose first byte is from 0x80 on. An ill-formed one is
// its maximal subpart: the bytes that could still begin a well-formed sequence, at least one,
// each such part one U+FFFD as Unicode recommends (and WHATWG and Python decode).
struct Sequence {
    std::size_t Length = 1;
    bool WellFormed = false;
};

Sequence SequenceAt(std::string_view text) {
    const SequenceShape shape = ShapeOf(static_cast<unsigned char>(text.front()));
    if (shape.Length == 0) return {};
    std::size_t fitting = 1;
    while (fitting < shape.Length && fitting < text.size()) {
        const auto byte = static_cast<unsigned char>(text[fitting]);
        const bool second = fitting == 1;
        if (byte < (second ? shape.SecondLow : 0x80) || byte > (second ? shape.SecondHigh : 0xBF))
            break;
        ++fitting;
    }
    return {fitting, fitting == shape.Length};
}

}  // namespace

std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string joined;
    for (const std::string_view piece : pieces) joined += piece;
    return joined;
}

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

std::string IsoMomentText(const StampParts& moment, int offsetMinutes) {
    std::string text = IsoMinuteText(moment) + ":00";
    text += offsetMinutes < 0 ? '-' : '+';
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    AppendNumber(text, magnitude / 60, 2);
    text += ':';
    AppendNumber(text, magnitude % 60, 2);
    return text;
}

std::string DurationText(HoursMinutes time) {
    return DurationText(std::int64_t{time.Hours} * 60 + time.Minutes);
}

std::string DurationText(std::int64_t minutes) {
    std::string text;
    AppendNumber(text, minutes / 60);
    text += ':';
    AppendNumber(text, minutes % 60, 2);
    return text;
}

std::string IsoDayText(std::chrono::year_month_day day) {
    std::string text;
    AppendNumber(text, static_cast<int>(day.year()), 4);
    text += '-';
    AppendNumber(text, static_cast<unsigned>(day.month()), 2);
    text += '-';
    AppendNumber(text, static_cast<unsigned>(day.day()), 2);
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

std::string JsonString(std::string_view text) {
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const Sequence sequence = SequenceAt(text.substr(at));
            if (sequence.WellFormed)
                out += text.substr(at, sequence.Length);
            else
                out += "\uFFFD";
            at += sequence.Length;
            continue;
        }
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
        ++at;
    }
    return out + "\"";
}

}  // namespace gandelor
