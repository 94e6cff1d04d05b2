#pragma once
// The register of a data file's invoices: each issued invoice with its number, the block's
// entries as they were billed, every value of its document, and a digest of each of its files,
// so that the files can be given back byte for byte whatever the settings say since.

#include <string>
#include <string_view>
#include <vector>

#include "database/PackedStamp.h"
#include "invoice/InvoiceDocument.h"

namespace gandelor {

// An entry of a block as its invoice billed it.
struct BilledEntry {
    PackedStamp Begin = 0;
    PackedStamp End = 0;
    int RateNumber = 0;
    int Rate = 0;
    int BilledMinutes = 0;
    Cents Wage = 0;
    bool operator==(const BilledEntry&) const = default;
};

struct InvoiceFile {
    std::string Name;    // in the invoice folder, e.g. RE-2026-0001.xml
    std::string Digest;  // SHA-256 of its bytes, in hex
    bool operator==(const InvoiceFile&) const = default;
};

struct RegisteredInvoice {
    int Sequence = 0;  // the invoice's place in the register, from 1: {nr} of its number
    int Project = 0;
    int Block = 0;  // as the blocks were counted when it was issued
    bool PerDay = false;
    std::vector<BilledEntry> Entries{};
    InvoiceDocument Document{};
    std::vector<InvoiceFile> Files{};
};

std::string RegisterText(const std::vector<RegisteredInvoice>& invoices);
// Throws InvoiceRefused for a text that is no register, naming `file` and the line.
std::vector<RegisteredInvoice> RegisterOfText(std::string_view text, const std::string& file);

}  // namespace gandelor
