/*
 * Runs a parser over a table of texts: one that is not a number from start to end, or does not fit
 * a signed 32-bit value, must give no value.
 */
#include "database/NumberFromText.h"

#include <gtest/gtest.h>

#include <vector>

namespace gandelor {
namespace {

TEST(NumberFromText, ReadsSignedDecimalAndDollarHexNumbersAndNothingElse) {
    struct Case {
        std::string_view Text;
        std::optional<std::int32_t> Value;
    };
    // The limit depends on the sign: 2147483648 is refused, yet the same digits after a minus fit.
    // Hex follows the same limit, so $80000000 is too large and not a negative bit pattern. Blanks
    // may lead but not trail.
    const std::vector<Case> cases = {
        {"1", 1},
        {"  12", 12},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"007", 7},
        {"$1F", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"65537", 65'537},  // kept whole, not cut to 16 bits
        {"2147483647", 2'147'483'647},
        {"-2147483648", -2'147'483'647 - 1},
        {"$7FFFFFFF", 2'147'483'647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"-$", std::nullopt},
        {"1 ", std::nullopt},
        {"1x", std::nullopt},
        {"x", std::nullopt},
        {"1.5", std::nullopt},
        {"- 1", std::nullopt},
        {"$G", std::nullopt},
        {"1F", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFromText(c.Text), c.Value) << '"' << c.Text << '"';
}

}  // namespace
}  // namespace gandelor
