/*
 * Turns the arguments behind --invoice and --invoices into a request or a Refusal, telling the
 * numbers from the options by a leading "-" and project from block by their order.
 */
#include "cli/InvoiceCommandLine.h"

#include <optional>
#include <string>

#include "database/NumberFromText.h"

namespace gandelor::cli {

namespace {

Refusal Refused(const std::string& message) {
    return {message + "\n"};
}

}  // namespace

GandelorRun InvoiceRunOf(std::span<const std::string_view> arguments) {
    InvoiceRequest request;
    std::optional<int> project;
    for (const std::string_view argument : arguments) {
        if (argument == "--per-day") {
            request.PerDay = true;
        } else if (argument == "--correction") {
            request.Correction = true;
        } else if (argument.starts_with("-")) {
            // A negative number such as "-3" is caught here as well, before it is read as a
            // number.
            return Refused("Unbekannte Option \u201e" + std::string(argument) + "\u201c.");
        } else if (const std::optional<int> number = NumberFromText(argument); !number) {
            return Refused("Projekt und Block m\u00fcssen numerisch sein !");
        } else if (!project) {
            // The first number is the project, the second the block, wherever options stand
            // between them: "3 --per-day 2" gives project 3, block 2.
            project = number;
        } else if (!request.Block) {
            request.Block = number;
        } else {
            return Refused("Zu viele Angaben: --invoice N [BLOCK].");
        }
    }
    if (!project) return Refused("Projektparameter fehlt !");
    request.Project = *project;
    return request;
}

GandelorRun InvoiceListRunOf(std::span<const std::string_view> arguments) {
    InvoiceListRequest request;
    for (const std::string_view argument : arguments) {
        if (argument != "--json")
            return Refused("Unbekannte Option \u201e" + std::string(argument) + "\u201c.");
        request.Json = true;
    }
    return request;
}

}  // namespace gandelor::cli
