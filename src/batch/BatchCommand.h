#pragma once

#include <string_view>

namespace gandelor {

enum class BatchCommand {
    Begin,          // B
    End,            // E
    HiddenMessage,  // I
    ShowZero,       // K
    Unknown,
};

// Only the first character of the parameter counts, in either case: b, B, begin, Beginn.
BatchCommand BatchCommandOf(std::string_view parameter);

}  // namespace gandelor
