#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "batch/GandelkoCommand.h"

namespace gandelor::cli {

// The words of a late stamp's moment, "HH:MM" or "TT.MM.JJJJ" "HH:MM", as the moment or the
// refusal of its first part that has the wrong form or lies outside its range.
std::variant<LateMoment, RefusedParameters> LateMomentOf(std::span<const std::string_view> words);

}  // namespace gandelor::cli
