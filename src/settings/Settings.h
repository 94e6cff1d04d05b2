#pragma once
// What GANDELOR.toml sets: the currency of the amounts, how durations are billed, when a running
// entry looks forgotten, and who issues invoices to whom. Every value starts as the programs have
// always worked. Texts are UTF-8; a text is unset while it is empty.

#include <map>
#include <optional>
#include <string>

namespace gandelor {

enum class Currency { DM, EUR };

enum class RoundingMode {
    Up,      // "auf": every begun step is billed
    Down,    // "ab": only full steps are billed
    HalfUp,  // "kaufmaennisch": from half a step on, the whole step
};

struct RoundingRule {
    int StepMinutes = 1;  // 1: the exact duration
    RoundingMode Mode = RoundingMode::Up;
    bool operator==(const RoundingRule&) const = default;
};

// [rechnung]: how invoices are numbered, when they are due, and their VAT.
struct InvoiceRules {
    std::string NumberPattern;  // with {jahr} and {nr}, {nr:04}; unset: "RE-{jahr}-{nr:04}"
    std::optional<int> PaymentDays;
    std::optional<int> VatPercent;
    std::string Exemption;  // set: no VAT, this reason instead
    bool operator==(const InvoiceRules&) const = default;
};

// [verkaeufer]: the user, as every invoice names them.
struct SellerSettings {
    std::string Name, Street, PostCode, City, Country;
    std::string VatId, TaxNumber;
    std::string Iban, Bic;
    std::string Contact, Phone, Email;
    bool operator==(const SellerSettings&) const = default;
};

// The client of a project, in [projekt.N].
struct ClientSettings {
    std::string Name, Street, PostCode, City, Country;
    std::string BuyerReference, Email, VatId;
    bool operator==(const ClientSettings&) const = default;
};

// What [projekt.N] sets for one project; a rule it leaves out comes from [abrechnung].
struct ProjectSettings {
    std::optional<int> StepMinutes;
    std::optional<RoundingMode> Mode;
    ClientSettings Client{};
    bool operator==(const ProjectSettings&) const = default;
};

struct Settings {
    Currency Money = Currency::DM;
    // The byte of the euro sign in the printer's character set; without it the printer, which
    // gets code page 437, reads "EUR".
    std::optional<int> PrinterEuro;
    RoundingRule Rounding;
    std::map<int, ProjectSettings> Projects;  // by project number
    int LongRunHours = 10;                    // gandelor --status marks an entry running longer
    InvoiceRules Invoice;
    SellerSettings Seller;

    // The rule that bills project p's entries.
    RoundingRule RoundingFor(int project) const;
    // Whether any project's entries are billed in steps rather than to the exact minute.
    bool Rounds() const;
    bool operator==(const Settings&) const = default;
};

}  // namespace gandelor
