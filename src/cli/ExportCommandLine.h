#pragma once
// The command lines of the screenless modes, each from the argument after its option on:
//   gandelor --export FORMAT [--project N]... [--open] [--german] [--] [FILE]...
//   gandelor --status [--json]
//   gandelor --summary [--week | --month | --year] [--from DAY] [--to DAY] [--json] [--] [FILE]...

#include <span>
#include <string_view>

#include "cli/GandelorCommandLine.h"

namespace gandelor::cli {

// An ExportRequest, or a Refusal.
GandelorRun ExportRunOf(std::span<const std::string_view> arguments);
// A StatusRequest, or a Refusal.
GandelorRun StatusRunOf(std::span<const std::string_view> arguments);
// A SummaryRequest, or a Refusal. The last of --week, --month and --year counts, and so does the
// last --from and --to; a day is TT.MM.JJJJ or JJJJ-MM-TT.
GandelorRun SummaryRunOf(std::span<const std::string_view> arguments);

}  // namespace gandelor::cli
