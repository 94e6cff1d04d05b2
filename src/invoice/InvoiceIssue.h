#pragma once
// Issuing the invoice of a billed block, or giving back the one issued for it: the block is
// found by its entries, so an invoice stays with its block whatever was archived or billed since.

#include <chrono>
#include <filesystem>
#include <vector>

#include "database/TimeDatabase.h"
#include "invoice/InvoiceFolder.h"
#include "invoice/InvoiceRequest.h"
#include "settings/Settings.h"

namespace gandelor {

struct IssuedInvoice {
    RegisteredInvoice Invoice;
    int Block = 0;     // the block's number now
    bool New = false;  // false: the invoice issued before, given back
};

// Throws InvoiceRefused for a project without such a block, a block that changed since its
// invoice (unless a correction is asked), settings an invoice cannot be made with.
IssuedInvoice IssueInvoice(const InvoiceRequest& request, const TimeDatabase& record,
                           const Settings& settings, std::chrono::sys_days today,
                           InvoiceFolder& folder);

// Makes again every registered file that is missing, from the register. Throws InvoiceRefused
// where the bytes made differ from the registered digest.
void GiveBackMissingFiles(const InvoiceFolder& folder);

}  // namespace gandelor
