#pragma once
// gandelor --invoice and --invoices: read the data file under its lock for the moment of
// reading, as the export does, and write nothing but the invoice folder. Exit codes: 0 issued,
// given back or listed; 1 refused with a German message, nothing numbered or written; 2 the data
// file or the invoice folder cannot be read or written; 3 the data file stayed locked.

#include <filesystem>
#include <ostream>

#include "database/LockPatience.h"
#include "database/PackedStamp.h"
#include "invoice/InvoiceRequest.h"
#include "platform/ExitCode.h"
#include "settings/Settings.h"

namespace gandelor {

// Messages go to `err` in UTF-8; `now` gives the day of issue.
ExitCode RunInvoiceMode(const InvoiceModeRequest& request, const std::filesystem::path& dataFile,
                        const Settings& settings, std::ostream& out, std::ostream& err,
                        PackedStamp now, const LockPatience& patience = {});

}  // namespace gandelor
