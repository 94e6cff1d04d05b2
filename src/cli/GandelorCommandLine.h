#pragma once
// gandelor's command line, read once into what the run does:
//   gandelor                                   the screen program on the terminal
//   gandelor --archive | --settings | --help | --version
//   gandelor --export ... | --status ... | --summary ...   (ExportCommandLine.h)
//   gandelor --invoice ... | --invoices ...                (InvoiceCommandLine.h)

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/Answer.h"
#include "export/ExportRequest.h"
#include "invoice/InvoiceRequest.h"

namespace gandelor::cli {

struct Interactive {};
struct Archive {};
struct ShowSettings {};

// A command line gandelor does not take: the text for standard error, in UTF-8; the run is
// refused without touching any file.
struct Refusal {
    std::string Text;
};

using GandelorRun =
    std::variant<Interactive, Archive, ShowSettings, ExportRequest, StatusRequest, SummaryRequest,
                 InvoiceRequest, InvoiceListRequest, Answer, Refusal>;

// The arguments without the program name.
GandelorRun GandelorRunOf(std::span<const std::string_view> arguments);

}  // namespace gandelor::cli
