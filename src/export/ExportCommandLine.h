#pragma once
// The command lines of the screenless modes:
//   gandelor --export FORMAT [--project N]... [--open] [--german] [--] [FILE]...
//   gandelor --status [--json]

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gandelor {

enum class ExportFormat { Csv, Json, Timeclock };

struct ExportRequest {
    ExportFormat Format = ExportFormat::Csv;
    std::vector<int> Projects;  // as given; checked against the files once they are read
    bool OpenOnly = false;
    bool German = false;
    std::vector<std::string> Files;  // read before the data file, in this order
};

struct StatusRequest {
    bool Json = false;
};

// The refusal of a command line, in German (UTF-8).
struct CommandLineRefusal {
    std::string Message;
};

using ScreenlessRequest = std::variant<ExportRequest, StatusRequest, CommandLineRefusal>;

// Whether the first argument asks for a mode without a screen.
bool IsScreenlessMode(std::string_view firstArgument);

// The arguments from the mode's option on.
ScreenlessRequest ScreenlessRequestOf(std::span<const std::string_view> arguments);

}  // namespace gandelor
