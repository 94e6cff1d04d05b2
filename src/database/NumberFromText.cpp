/*
 * Strips blanks, sign and base marker off the front of a view, then adds up the digits in 64 bits,
 * held against the 32-bit limit.
 */
#include "database/NumberFromText.h"

#include <algorithm>
#include <limits>

namespace gandelor {

namespace {

std::optional<int> DigitValue(char c, int base) {
    // The base itself stands for "no digit": it fails the check below, as 'A' (10) does in base
    // 10.
    int value = base;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (value >= base) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> NumberFromText(std::string_view text) {
    // For empty or all-blank text the search gives npos; the minimum then removes everything, and
    // the empty check refuses it.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;

    // The magnitude may reach one past the largest positive value, for the most negative one.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        const auto digit = DigitValue(c, base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * base + *digit;
        // Checked after every digit, so the 64-bit magnitude cannot overflow however long the text
        // is. "-2147483648" just passes; without its sign it is refused.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace gandelor
