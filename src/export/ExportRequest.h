#pragma once
// What the screenless modes are asked, as their command lines give it:
//   gandelor --export FORMAT [--project N]... [--open] [--german] [--] [FILE]...
//   gandelor --status [--json]

#include <string>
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

using ScreenlessRequest = std::variant<ExportRequest, StatusRequest>;

}  // namespace gandelor
