/*
 * Works out a project's rounding field by field, so a project that sets only its step keeps the
 * general mode.
 */
#include "settings/Settings.h"

#include <algorithm>

namespace gandelor {

RoundingRule Settings::RoundingFor(int project) const {
    const auto own = Projects.find(project);
    if (own == Projects.end()) return Rounding;
    return {.StepMinutes = own->second.StepMinutes.value_or(Rounding.StepMinutes),
            .Mode = own->second.Mode.value_or(Rounding.Mode)};
}

bool Settings::Rounds() const {
    // Projects without an entry follow the general rule, which the first test covers.
    return Rounding.StepMinutes > 1 || std::ranges::any_of(Projects, [this](const auto& own) {
               return RoundingFor(own.first).StepMinutes > 1;
           });
}

}  // namespace gandelor
