#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gandelor {

// What GANDELKO answers to the two options every command-line program knows, "--help" and
// "--version", each only as the whole first parameter (any other first parameter is a command
// letter): the text for standard output, in UTF-8. None for a command line without either.
std::optional<std::string> OptionAnswer(std::span<const std::string_view> parameters);

}  // namespace gandelor
