#pragma once
// The command lines of the screenless modes, each from the argument after its option on:
//   gandelor --export FORMAT [--project N]... [--open] [--german] [--] [FILE]...
//   gandelor --status [--json]

#include <span>
#include <string_view>

#include "cli/GandelorCommandLine.h"

namespace gandelor::cli {

// An ExportRequest, or a Refusal.
GandelorRun ExportRunOf(std::span<const std::string_view> arguments);
// A StatusRequest, or a Refusal.
GandelorRun StatusRunOf(std::span<const std::string_view> arguments);

}  // namespace gandelor::cli
