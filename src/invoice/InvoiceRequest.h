#pragma once
// What gandelor's invoice modes are asked, as their command lines give it:
//   gandelor --invoice N [BLOCK] [--per-day] [--correction]
//   gandelor --invoices [--json]
// Plain data, so that the command line is read without linking the invoices.

#include <optional>
#include <variant>

namespace gandelor {

struct InvoiceRequest {
    int Project = 0;
    std::optional<int> Block{};  // billed blocks counted from 1; none: the latest without invoice
    bool PerDay = false;         // one line per day and rate instead of one per entry
    bool Correction = false;     // a corrective invoice for a block whose invoice no longer fits
};

struct InvoiceListRequest {
    bool Json = false;
};

using InvoiceModeRequest = std::variant<InvoiceRequest, InvoiceListRequest>;

}  // namespace gandelor
