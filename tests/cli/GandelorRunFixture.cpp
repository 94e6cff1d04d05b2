/*
 * Turns the result of gandelor's argument parser into one line of plain text and compares it with
 * the expected line. Described picks a lambda by the type of the result; the larger requests have
 * helper functions that add a word only for what is set. The tests of the command line depend on
 * the exact words and their order, so a change here changes the expected text in all of them.
 */
#include "GandelorRunFixture.h"

#include <gtest/gtest.h>

#include "cli/Overloaded.h"

namespace gandelor::cli {

namespace {

std::string FormatName(ExportFormat format) {
    switch (format) {
        case ExportFormat::Csv:
            return "csv";
        case ExportFormat::Json:
            return "json";
        case ExportFormat::Timeclock:
            // Leaves the switch for the return below, so that the function returns a string on
            // every path without a default label that would hide a new format.
            break;
    }
    return "timeclock";
}

std::string ExportText(const ExportRequest& request) {
    std::string text = "export " + FormatName(request.Format);
    if (!request.Projects.empty()) text += " projects";
    // Projects and files keep the order and the repetitions of the request.
    for (const int p : request.Projects) text += " " + std::to_string(p);
    if (request.OpenOnly) text += " open";
    if (request.German) text += " german";
    if (!request.Files.empty()) text += " files";
    for (const std::string& file : request.Files) text += " " + file;
    return text;
}

std::string DayText(const std::optional<std::chrono::year_month_day>& day) {
    if (!day) return "open";
    // Month and day are written without leading zeros: 01.01.2026 becomes 2026-1-1.
    return std::to_string(static_cast<int>(day->year())) + "-" +
           std::to_string(static_cast<unsigned>(day->month())) + "-" +
           std::to_string(static_cast<unsigned>(day->day()));
}

std::string SummaryText(const SummaryRequest& request) {
    constexpr std::string_view Periods[] = {"week", "month", "year"};
    // The enum value is the index, so the array must follow the order of the enumerators and grow
    // with them.
    std::string text = "summary " + std::string(Periods[static_cast<int>(request.Period)]);
    // With neither bound set the range is left out; with one set the other is written as "open".
    if (request.From || request.To)
        text += " " + DayText(request.From) + " to " + DayText(request.To);
    if (request.Json) text += " json";
    if (!request.Files.empty()) text += " files";
    for (const std::string& file : request.Files) text += " " + file;
    return text;
}

}  // namespace

std::string Described(const std::vector<std::string_view>& arguments) {
    // std::visit needs the same return type from every lambda, hence the std::string around plain
    // literals.
    return std::visit(Overloaded{
                          [](const Interactive&) { return std::string("interactive"); },
                          [](const Archive&) { return std::string("archive"); },
                          [](const ShowSettings&) { return std::string("settings"); },
                          [](const ExportRequest& request) { return ExportText(request); },
                          [](const StatusRequest& request) {
                              return std::string(request.Json ? "status json" : "status");
                          },
                          [](const SummaryRequest& request) { return SummaryText(request); },
                          [](const InvoiceRequest& request) {
                              return "invoice " + std::to_string(request.Project) +
                                     (request.Block ? " block " + std::to_string(*request.Block)
                                                    : std::string()) +
                                     (request.PerDay ? " per-day" : "") +
                                     (request.Correction ? " correction" : "");
                          },
                          [](const InvoiceListRequest& request) {
                              return std::string(request.Json ? "invoices json" : "invoices");
                          },
                          [](const Answer& answer) { return "answer: " + answer.Text; },
                          [](const Refusal& refusal) { return "refusal: " + refusal.Text; },
                      },
                      GandelorRunOf(arguments));
}

void ExpectRuns(std::span<const CommandLineCase> cases) {
    // A mismatch doesn't stop the loop. The arguments are printed with it because the reported
    // source line is this one for every case and wouldn't tell which failed.
    for (const CommandLineCase& c : cases)
        EXPECT_EQ(Described(c.Arguments), c.Run) << ::testing::PrintToString(c.Arguments);
}

}  // namespace gandelor::cli
