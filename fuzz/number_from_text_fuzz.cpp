// The number conversion against a second, independent reading of its rules: leading blanks, an
// optional sign, decimal digits or "$" and hexadecimal digits, nothing after them, the value
// within 32 signed bits.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "database/NumberFromText.h"

namespace {

std::optional<std::int32_t> ReadIndependently(const std::string& text) {
    static const std::regex number(" *([+-]?)(([0-9]+)|\\$([0-9A-Fa-f]+))");
    std::smatch parts;
    if (!std::regex_match(text, parts, number)) return std::nullopt;
    const bool hexadecimal = parts[4].matched;
    const std::string digits = hexadecimal ? parts[4].str() : parts[3].str();
    __int128 value = 0;
    for (const char digit : digits) {
        value = value * (hexadecimal ? 16 : 10) + std::stoi(std::string(1, digit), nullptr, 16);
        if (value > (__int128{1} << 40)) return std::nullopt;
    }
    if (parts[1].str() == "-") value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (gandelor::NumberFromText(text) != ReadIndependently(text)) std::abort();
    return 0;
}
