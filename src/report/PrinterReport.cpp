#include "report/PrinterReport.h"

#include <string>

#include "report/ReportLines.h"
#include "report/ReportWalk.h"

namespace gandelor {
namespace {

constexpr int LinesPerPage = 70;
constexpr const char* LineEnd = "\r\n";
constexpr const char* PageEnd = "\f\r\n";

constexpr const char* Heading =
    "  Projektbeginn        Projektende       Zeit"
    "   Summe     Satz         Lohn";
const std::string SeparatorLine = std::string(78, SeparatorByte) + LineEnd;

// Under the wage column, as the screen has it.
std::string BalanceLine(Pfennig balance, const Settings& settings) {
    return std::string(60, ' ') + BalanceText(balance, LineFormat::Printer, settings);
}

// The project's name and two empty lines; a rule line takes the first of them, so the page keeps
// its length.
std::string Title(const TimeDatabase& database, int project, const RoundingRule& rule) {
    const std::string name(database.name(project));
    const std::string ruleLine = RuleLine(rule);
    if (ruleLine.empty()) return name + "\n\n" + LineEnd;
    return name + LineEnd + ruleLine + "\n" + LineEnd;
}

}  // namespace

std::string PrinterReport(const TimeDatabase& database, int project, const Settings& settings) {
    const RoundingRule rule = settings.RoundingFor(project);
    const Report report = ComputeReport(database, project, rule);
    std::string out = Title(database, project, rule) + Heading + LineEnd;
    out += SeparatorLine;
    int lines = 3;  // the name's line feeds are not counted
    for (const ReportEntry& entry : report.Entries) {
        out += EntryLine(entry, LineFormat::Printer, settings) + LineEnd;
        ++lines;
        if (entry.BlockBalance) {
            out += SeparatorLine + BalanceLine(*entry.BlockBalance, settings) + "\n" + LineEnd;
            lines += 3;
        }
        if (lines >= LinesPerPage) {  // a block's lines may pass the page end
            out += PageEnd;
            lines = 0;
        }
    }
    if (report.OpenBegin) out += std::string("!") + LineEnd;
    out += SeparatorLine;
    if (report.FinalBalance > 0) out += BalanceLine(report.FinalBalance, settings) + LineEnd;
    return out + PageEnd;
}

}  // namespace gandelor
