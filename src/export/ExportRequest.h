#pragma once
// What the screenless modes are asked, as their command lines give it:
//   gandelor --export FORMAT [--project N]... [--open] [--german] [--] [FILE]...
//   gandelor --status [--json]
//   gandelor --summary [--week | --month | --year] [--from DAY] [--to DAY] [--json] [--] [FILE]...

#include <chrono>
#include <optional>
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

enum class SummaryPeriod { Week, Month, Year };

struct SummaryRequest {
    SummaryPeriod Period = SummaryPeriod::Month;
    // Entries that begin on these days or between them; either bound may be open.
    std::optional<std::chrono::year_month_day> From{};
    std::optional<std::chrono::year_month_day> To{};
    bool Json = false;
    // Not of the command line: the program asks for colour where a person reads the table.
    bool Colour = false;
    std::vector<std::string> Files{};  // read before the data file, in this order
};

using ScreenlessRequest = std::variant<ExportRequest, StatusRequest, SummaryRequest>;

}  // namespace gandelor
