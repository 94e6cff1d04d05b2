#pragma once
// A figure over several runs as the benchmarks report it: min / median / max. A target applies to
// the median.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace gandelor::bench {

struct Spread {
    double Min = 0;
    double Median = 0;
    double Max = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// "1.90 / 2.10 / 2.50" with two decimals, or as many as given.
inline std::string Text(const Spread& spread, int decimals = 2) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f / %.*f / %.*f", decimals, spread.Min, decimals,
                  spread.Median, decimals, spread.Max);
    return text;
}

}  // namespace gandelor::bench
