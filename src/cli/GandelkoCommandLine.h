#pragma once
// GANDELKO's command line, read once:
//   gandelko b PROJEKT [ZEIT] | e PROJEKT [SATZ] [ZEIT] | i | k | --help | --version
// and without parameters the usage screen.

#include <span>
#include <string_view>
#include <variant>

#include "batch/GandelkoCommand.h"
#include "cli/Answer.h"

namespace gandelor::cli {

using GandelkoRun = std::variant<Answer, GandelkoCommand>;

// "--help" and "--version" count only as the whole first parameter; any other first parameter
// is a command letter.
GandelkoRun GandelkoRunOf(std::span<const std::string_view> parameters);

}  // namespace gandelor::cli
