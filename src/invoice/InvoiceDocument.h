#pragma once
// An invoice as both of its files show it: the e-invoice XML and the PDF for people. Every amount
// is in cents and every duration in minutes, as the report computed them; texts are UTF-8.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace gandelor {

using Cents = std::int64_t;

// Seller or buyer.
struct InvoiceParty {
    std::string Name;
    std::string Street;
    std::string PostCode;
    std::string City;
    std::string Country;    // ISO 3166-1 alpha-2, e.g. "DE"
    std::string VatId;      // may be empty
    std::string TaxNumber;  // the seller's Steuernummer, may be empty
    std::string Contact;
    std::string Phone;
    std::string Email;
};

struct InvoiceLine {
    std::chrono::sys_days Day;  // of the entry's begin, or the day of a per-day line
    std::string Text;           // e.g. "05.03.2026 08:00–12:15"
    int BilledMinutes = 0;
    Cents HourlyRate = 0;  // per hour
    Cents Net = 0;         // the report's wage of the entry (or the day's entries)
};

enum class InvoiceKind { Invoice, Correction };  // type codes 380 and 384

struct InvoiceDocument {
    InvoiceKind Kind = InvoiceKind::Invoice;
    std::string Number;        // e.g. "RE-2026-0001"
    std::string Corrects;      // the number a correction corrects; empty otherwise
    std::string CorrectsDate;  // its issue date, "TT.MM.JJJJ"; empty otherwise
    std::chrono::sys_days IssueDate{};
    std::chrono::sys_days DueDate{};
    std::chrono::sys_days PeriodStart{};  // the first and last day of the block's entries
    std::chrono::sys_days PeriodEnd{};
    std::string ProjectName;
    std::string BuyerReference;  // Leitweg-ID or the client's reference
    InvoiceParty Seller;
    InvoiceParty Buyer;
    std::string Iban;
    std::string Bic;  // may be empty
    int PaymentDays = 14;
    std::vector<InvoiceLine> Lines;
    int VatPercent = 19;          // category S; 0 with an exemption
    std::string ExemptionReason;  // category E when not empty
    Cents Net = 0;                // the block's balance
    Cents Vat = 0;
    Cents Gross = 0;
};

}  // namespace gandelor
