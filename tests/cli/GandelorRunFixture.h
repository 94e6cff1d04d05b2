#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/GandelorCommandLine.h"

namespace gandelor::cli {

// The run gandelor's command line asks for, as a line of text, e.g.
// "export csv projects 3 3 open files A.DAT" or "refusal: Unbekannte Option ...".
std::string Described(const std::vector<std::string_view>& arguments);

struct CommandLineCase {
    std::vector<std::string_view> Arguments;
    std::string Run;  // as Described gives it
};

void ExpectRuns(std::span<const CommandLineCase> cases);

}  // namespace gandelor::cli
