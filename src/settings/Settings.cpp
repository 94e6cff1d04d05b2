#include "settings/Settings.h"

namespace gandelor {

RoundingRule Settings::RoundingFor(int project) const {
    const auto own = Projects.find(project);
    if (own == Projects.end()) return Rounding;
    return {.StepMinutes = own->second.StepMinutes.value_or(Rounding.StepMinutes),
            .Mode = own->second.Mode.value_or(Rounding.Mode)};
}

}  // namespace gandelor
