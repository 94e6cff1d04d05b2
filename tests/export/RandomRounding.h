#pragma once
// Settings with a rounding rule drawn at random for the billing and for some projects of their
// own, every step and mode the settings file takes among them.

#include <random>

#include "database/TimeDatabase.h"
#include "settings/Settings.h"

namespace gandelor::test {

inline RoundingRule RandomRule(std::mt19937& random) {
    constexpr int Steps[] = {1, 5, 6, 10, 15, 30, 60};
    return {.StepMinutes = Steps[std::uniform_int_distribution<std::size_t>(0, 6)(random)],
            .Mode = static_cast<RoundingMode>(std::uniform_int_distribution(0, 2)(random))};
}

inline Settings RandomRounding(std::mt19937& random) {
    Settings settings;
    settings.Rounding = RandomRule(random);
    for (int p = 1; p <= ProjectCount; ++p) {
        if (std::uniform_int_distribution(0, 3)(random) != 0) continue;
        const RoundingRule own = RandomRule(random);
        settings.Projects[p] = {.StepMinutes = own.StepMinutes, .Mode = own.Mode};
    }
    return settings;
}

}  // namespace gandelor::test
