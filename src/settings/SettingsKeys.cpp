/*
 * Ties each key of the settings file to a rule for its values and to a pair of functions that put
 * a value into the settings and fetch it back. Taken turns a value from the file into its stored
 * form, or into nothing where the rule refuses it; FileText goes the opposite way, and AllowedText
 * words the rule for a message. A word is stored as its index, so the order of a word list must
 * match its enum.
 */
#include "settings/SettingsKeys.h"

#include <algorithm>
#include <utility>

namespace gandelor {

namespace {

// "a, b oder c"
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Three items give "a, b oder c", two give "a oder b", and a single one stands alone.
        if (i > 0) text += i + 1 == items.size() ? " oder " : ", ";
        text += items[i];
    }
    return text;
}

// As a TOML basic string; the texts hold no control characters.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    for (const char c : text) {
        // The quote would end the string early and the backslash would start an escape. Other
        // bytes go out as they are, so UTF-8 passes through unchanged.
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted.append(1, '"');
}

// Both rules must stay above the tables, which copy them during initialisation: within one source
// file that runs in order of definition, so tables placed first would copy rules not yet
// constructed.
const ValueRule StepRule = NumberChoice{{1, 5, 6, 10, 15, 30, 60}};
// The index is cast to RoundingMode: "kaufmaennisch" at index 2 is HalfUp. A new word needs its
// enumerator at the same position.
const ValueRule ModeRule = WordChoice{{"auf", "ab", "kaufmaennisch"}};

// A key of a whole number that the target keeps only where the file sets it.
template <typename Target, auto Part, auto Field>
KnownKey<Target> OptionalNumberKey(std::string_view name, ValueRule rule) {
    // Part and Field are member pointers passed as template arguments, so the lambdas capture
    // nothing and convert to the plain function pointers of KnownKey. A capture would prevent that
    // conversion.
    return {name, std::move(rule),
            [](Target& target, const StoredValue& value) {
                (target.*Part).*Field = std::get<int>(value);
            },
            [](const Target& target) -> std::optional<StoredValue> {
                const std::optional<int>& kept = (target.*Part).*Field;
                if (!kept) return std::nullopt;
                return *kept;
            }};
}

// A text key, unset while the text is empty.
template <typename Target, auto Part, auto Field>
KnownKey<Target> TextKey(std::string_view name) {
    // Storing an empty text has the same effect as leaving the key out, since the second function
    // reports both as not set.
    return {name, AnyText{},
            [](Target& target, const StoredValue& value) {
                (target.*Part).*Field = std::get<std::string>(value);
            },
            [](const Target& target) -> std::optional<StoredValue> {
                const std::string& text = (target.*Part).*Field;
                if (text.empty()) return std::nullopt;
                return text;
            }};
}

// Each store function takes its value with std::get, which throws on the wrong alternative. The
// rule of a key must therefore yield the type its function expects: int for words and numbers,
// std::string for texts. Apart from drucker_euro, these keys report a value even when the file
// does not set them.
const KnownKey<Settings> BillingKeys[] = {
    {"waehrung", WordChoice{{"DM", "EUR"}},
     [](Settings& s, const StoredValue& value) {
         // "DM" is index 0 and "EUR" index 1, as in Currency.
         s.Money = static_cast<Currency>(std::get<int>(value));
     },
     [](const Settings& s) -> std::optional<StoredValue> { return static_cast<int>(s.Money); }},
    {"drucker_euro", NumberRange{0x80, 0xFF},
     [](Settings& s, const StoredValue& value) { s.PrinterEuro = std::get<int>(value); },
     [](const Settings& s) -> std::optional<StoredValue> {
         if (!s.PrinterEuro) return std::nullopt;
         return *s.PrinterEuro;
     }},
    {"runden", StepRule,
     [](Settings& s, const StoredValue& value) { s.Rounding.StepMinutes = std::get<int>(value); },
     [](const Settings& s) -> std::optional<StoredValue> { return s.Rounding.StepMinutes; }},
    {"rundungsart", ModeRule,
     [](Settings& s, const StoredValue& value) {
         s.Rounding.Mode = static_cast<RoundingMode>(std::get<int>(value));
     },
     [](const Settings& s) -> std::optional<StoredValue> {
         return static_cast<int>(s.Rounding.Mode);
     }},
    {"lange_laufzeit", NumberRange{1, 99},
     [](Settings& s, const StoredValue& value) { s.LongRunHours = std::get<int>(value); },
     [](const Settings& s) -> std::optional<StoredValue> { return s.LongRunHours; }},
};

using Rules = InvoiceRules;
// A payment term of 0 days is a value of its own, which the optional keeps apart from an unset
// term. VAT starts at 1, so 0 percent is refused.
const KnownKey<Settings> InvoiceKeys[] = {
    TextKey<Settings, &Settings::Invoice, &Rules::NumberPattern>("nummer"),
    OptionalNumberKey<Settings, &Settings::Invoice, &Rules::PaymentDays>("zahlungsziel_tage",
                                                                         NumberRange{0, 365}),
    OptionalNumberKey<Settings, &Settings::Invoice, &Rules::VatPercent>("umsatzsteuer",
                                                                        NumberRange{1, 99}),
    TextKey<Settings, &Settings::Invoice, &Rules::Exemption>("befreiung"),
};

using Seller = SellerSettings;
const KnownKey<Settings> SellerKeys[] = {
    TextKey<Settings, &Settings::Seller, &Seller::Name>("name"),
    TextKey<Settings, &Settings::Seller, &Seller::Street>("strasse"),
    TextKey<Settings, &Settings::Seller, &Seller::PostCode>("plz"),
    TextKey<Settings, &Settings::Seller, &Seller::City>("ort"),
    TextKey<Settings, &Settings::Seller, &Seller::Country>("land"),
    TextKey<Settings, &Settings::Seller, &Seller::VatId>("ust_id"),
    TextKey<Settings, &Settings::Seller, &Seller::TaxNumber>("steuernummer"),
    TextKey<Settings, &Settings::Seller, &Seller::Iban>("iban"),
    TextKey<Settings, &Settings::Seller, &Seller::Bic>("bic"),
    TextKey<Settings, &Settings::Seller, &Seller::Contact>("kontakt"),
    TextKey<Settings, &Settings::Seller, &Seller::Phone>("telefon"),
    TextKey<Settings, &Settings::Seller, &Seller::Email>("email"),
};

// The spans view the arrays above and do not copy them. A section added here is both read and
// listed, as both go through KnownSections.
const KnownSection Sections[] = {
    {"abrechnung", BillingKeys},
    {"rechnung", InvoiceKeys},
    {"verkaeufer", SellerKeys},
};

using Client = ClientSettings;
// Step and mode are optional here, unlike in the billing section, because RoundingFor must tell an
// unset one from a set one to fill it from the general rule. Both sections share the same two
// value rules, so they accept the same values.
const KnownKey<ProjectSettings> ProjectKeyTable[] = {
    {"runden", StepRule,
     [](ProjectSettings& p, const StoredValue& value) { p.StepMinutes = std::get<int>(value); },
     [](const ProjectSettings& p) -> std::optional<StoredValue> {
         if (!p.StepMinutes) return std::nullopt;
         return *p.StepMinutes;
     }},
    {"rundungsart", ModeRule,
     [](ProjectSettings& p, const StoredValue& value) {
         p.Mode = static_cast<RoundingMode>(std::get<int>(value));
     },
     [](const ProjectSettings& p) -> std::optional<StoredValue> {
         if (!p.Mode) return std::nullopt;
         return static_cast<int>(*p.Mode);
     }},
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::Name>("kunde"),
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::Street>("strasse"),
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::PostCode>("plz"),
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::City>("ort"),
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::Country>("land"),
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::BuyerReference>("kaeufer_referenz"),
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::Email>("email"),
    TextKey<ProjectSettings, &ProjectSettings::Client, &Client::VatId>("ust_id"),
};

}  // namespace

// The text and word rules need a string; the two number rules come last and share one check for an
// integer. Nothing is converted between them: the text "15" is refused where the number 15 is
// allowed.
std::optional<StoredValue> Taken(const ValueRule& rule, const FileValue& value) {
    if (std::holds_alternative<AnyText>(rule)) {
        const auto* text = std::get_if<std::string>(&value);
        // A control character would steer a terminal or break the XML of an invoice.
        if (!text || std::any_of(text->begin(), text->end(), [](char c) {
                // Where char is signed, the bytes of characters beyond ASCII are negative; without
                // the cast they would count as below 0x20 and every umlaut would be refused.
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
            }))
            return std::nullopt;
        return *text;
    }
    if (const auto* choice = std::get_if<WordChoice>(&rule)) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) return std::nullopt;
        // The match is exact, so "Auf" is not taken for "auf".
        const auto found = std::find(choice->Words.begin(), choice->Words.end(), *text);
        if (found == choice->Words.end()) return std::nullopt;
        return static_cast<int>(found - choice->Words.begin());
    }
    const auto* number = std::get_if<std::int64_t>(&value);
    if (!number) return std::nullopt;
    if (const auto* choice = std::get_if<NumberChoice>(&rule)) {
        // The comparison runs in 64 bits, so a number too large for int cannot match by being cut
        // short.
        const auto found = std::find(choice->Numbers.begin(), choice->Numbers.end(), *number);
        if (found == choice->Numbers.end()) return std::nullopt;
        return *found;
    }
    const NumberRange& range = std::get<NumberRange>(rule);
    // Both bounds are allowed. The test has to come before the cast, so that only a number that
    // fits an int is narrowed.
    if (*number < range.Lowest || *number > range.Highest) return std::nullopt;
    return static_cast<int>(*number);
}

std::string AllowedText(const ValueRule& rule) {
    std::vector<std::string> items;
    if (const auto* choice = std::get_if<WordChoice>(&rule)) {
        // Words appear in quotes because the file must write them that way; numbers stay bare.
        for (const std::string_view word : choice->Words) items.push_back(Quoted(word));
    } else if (const auto* choice = std::get_if<NumberChoice>(&rule)) {
        for (const int number : choice->Numbers) items.push_back(std::to_string(number));
    } else if (std::holds_alternative<AnyText>(rule)) {
        return "Texte ohne Steuerzeichen";
    } else {
        const NumberRange& range = std::get<NumberRange>(rule);
        return std::string("ganze Zahlen von ") + std::to_string(range.Lowest) + " bis " +
               std::to_string(range.Highest);
    }
    return Listed(items);
}

std::string FileText(const ValueRule& rule, const StoredValue& stored) {
    if (const auto* text = std::get_if<std::string>(&stored)) return Quoted(*text);
    // The number alone does not tell what it means: a stored 1 is written as 1 under StepRule, but
    // as "ab" in quotes under ModeRule. An index beyond the word list makes at() throw.
    const int number = std::get<int>(stored);
    if (const auto* choice = std::get_if<WordChoice>(&rule))
        return Quoted(choice->Words.at(static_cast<std::size_t>(number)));
    return std::to_string(number);
}

std::span<const KnownSection> KnownSections() {
    return Sections;
}

std::span<const KnownKey<ProjectSettings>> ProjectKeys() {
    return ProjectKeyTable;
}

}  // namespace gandelor
