#pragma once
// The command lines of the invoice modes, each from the argument after its option on:
//   gandelor --invoice N [BLOCK] [--per-day] [--correction]
//   gandelor --invoices [--json]

#include <span>
#include <string_view>

#include "cli/GandelorCommandLine.h"

namespace gandelor::cli {

// An InvoiceRequest, or a Refusal.
GandelorRun InvoiceRunOf(std::span<const std::string_view> arguments);
// An InvoiceListRequest, or a Refusal.
GandelorRun InvoiceListRunOf(std::span<const std::string_view> arguments);

}  // namespace gandelor::cli
