#pragma once
// The four pages of the function description, line by line.

#include <array>
#include <span>
#include <string_view>

#include "state/ProgramState.h"

namespace gandelor {

struct HelpLine {
    int Row;
    ColourSet Colour;
    std::string_view Text;  // written from column 1
};

inline constexpr int HelpPageCount = 4;

// Page n (1..4) at index n - 1, its lines in the order of their rows.
extern const std::array<std::span<const HelpLine>, HelpPageCount> HelpPages;

}  // namespace gandelor
