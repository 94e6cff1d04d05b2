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

// The line that names the currency of the rates, as it reads in euro: in euro it takes the place
// of the line in its row of its page.
struct PageLine {
    int Page;
    HelpLine Line;
};
extern const PageLine EuroAmountsLine;

}  // namespace gandelor
