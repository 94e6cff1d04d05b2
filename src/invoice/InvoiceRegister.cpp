/*
 * Writes the invoice register as lines of text and reads it back, strictly enough that a damaged
 * register is refused instead of read in part. Each invoice runs from a "rechnung" line to an
 * "ende" line, with key and value lines and repeated lines for invoice lines, entries and files
 * between them. Values names the single values once, and Writing or Reading is passed through it,
 * so both directions share one list of keys. The parsers return nullopt for bad text, which
 * RegisterOfText turns into an InvoiceRefused with the line's number.
 */
#include "invoice/InvoiceRegister.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

#include "invoice/InvoiceMaking.h"
#include "invoice/InvoiceRefused.h"

namespace gandelor {

namespace {

using namespace std::chrono;

// The first line must equal this exactly, the 1 included, or the register is refused.
constexpr std::string_view Heading = "GANDELOR-Rechnungsregister 1";
constexpr std::string_view Begins = "rechnung";
constexpr std::string_view Ends = "ende";
constexpr std::string_view LineKey = "zeile";
constexpr std::string_view EntryKey = "eintrag";
constexpr std::string_view FileKey = "datei";

// A text on one line: the backslash and the line feed escaped.
std::string Escaped(std::string_view text) {
    // The register is read line by line, so a line feed within a value would break it apart. The
    // backslash is escaped as well, so that a backslash followed by n in the original text is not
    // taken for a line feed when read back.
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // A backslash at the very end, or one before a character that Escaped never puts there, is
        // damage and not plain text.
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\')
            plain += '\\';
        else if (text[i] == 'n')
            plain += '\n';
        else
            return std::nullopt;
    }
    return plain;
}

template <typename Number>
std::optional<Number> NumberOf(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "12x", an empty text, a leading space and a value too
    // large for the type all give nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<sys_days> DayOfText(std::string_view text) {
    // Only the fixed form with ten characters is taken, so 2024-3-1 is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = NumberOf<int>(text.substr(0, 4));
    const auto m = NumberOf<unsigned>(text.substr(5, 2));
    const auto d = NumberOf<unsigned>(text.substr(8, 2));
    if (!y || !m || !d) return std::nullopt;
    const year_month_day date{year(*y), month(*m), day(*d)};
    // Rejects days the calendar does not have, such as 2023-02-29.
    if (!date.ok()) return std::nullopt;
    return sys_days(date);
}

// Each value of an invoice under its key, in the order the register writes them; `visit` either
// writes or reads them, so both follow the one list.
template <typename Visit>
void Party(Visit& visit, const std::string& prefix, InvoiceParty& party) {
    // The prefix keeps the two parties apart: the names stand under "verkaeufer.name" and
    // "kunde.name".
    visit(prefix + "name", party.Name);
    visit(prefix + "strasse", party.Street);
    visit(prefix + "plz", party.PostCode);
    visit(prefix + "ort", party.City);
    visit(prefix + "land", party.Country);
    visit(prefix + "ust_id", party.VatId);
    visit(prefix + "steuernummer", party.TaxNumber);
    visit(prefix + "kontakt", party.Contact);
    visit(prefix + "telefon", party.Phone);
    visit(prefix + "email", party.Email);
}

template <typename Visit>
void Values(Visit& visit, RegisteredInvoice& invoice) {
    // A key added here is written and also demanded when reading, so a register written before it
    // would be refused as damaged. The sequence, lines, entries and files are missing from this
    // list because they have lines of their own. The invoice is not const because Reading assigns
    // to it.
    InvoiceDocument& d = invoice.Document;
    visit("projekt", invoice.Project);
    visit("block", invoice.Block);
    visit("je_tag", invoice.PerDay);
    visit("art", d.Kind);
    visit("nummer", d.Number);
    visit("korrigiert", d.Corrects);
    visit("korrigiert_vom", d.CorrectsDate);
    visit("datum", d.IssueDate);
    visit("faellig", d.DueDate);
    visit("von", d.PeriodStart);
    visit("bis", d.PeriodEnd);
    visit("projektname", d.ProjectName);
    visit("kaeufer_referenz", d.BuyerReference);
    Party(visit, "verkaeufer.", d.Seller);
    Party(visit, "kunde.", d.Buyer);
    visit("iban", d.Iban);
    visit("bic", d.Bic);
    visit("zahlungsziel_tage", d.PaymentDays);
    visit("umsatzsteuer", d.VatPercent);
    visit("befreiung", d.ExemptionReason);
    visit("netto", d.Net);
    visit("steuer", d.Vat);
    visit("brutto", d.Gross);
}

// The words separated by single spaces, as a line.
void PutLine(std::string& text, std::initializer_list<std::string> words) {
    // The address tells the first word from the others; comparing the texts would go wrong where a
    // later word equals the first. An empty last word still gets its space, so an empty "bic" is
    // read back as a key with an empty value.
    for (const std::string& word : words)
        text.append(&word == words.begin() ? "" : " ").append(word);
    text += '\n';
}

// Visitor that writes: the type of the field picks the overload and with it the text form. Each
// form has its counterpart in Reading, and the two must be changed together.
class Writing {
  public:
    explicit Writing(std::string& text) : text_(text) {}
    void operator()(std::string_view key, const std::string& value) { Put(key, Escaped(value)); }
    void operator()(std::string_view key, int value) { Put(key, std::to_string(value)); }
    void operator()(std::string_view key, Cents value) { Put(key, std::to_string(value)); }
    void operator()(std::string_view key, bool value) { Put(key, value ? "1" : "0"); }
    void operator()(std::string_view key, sys_days value) { Put(key, IsoDate(value)); }
    void operator()(std::string_view key, InvoiceKind value) {
        // The kind is stored as 380 or 384, the same codes the JSON listing shows.
        Put(key, value == InvoiceKind::Correction ? "384" : "380");
    }

  private:
    void Put(std::string_view key, const std::string& value) {
        PutLine(text_, {std::string(key), value});
    }
    std::string& text_;
};

// Visitor that reads: fetches each value from the lines gathered for one invoice. A failure does
// not stop the visit but is remembered, so Complete() means something only after Values has run
// through.
class Reading {
  public:
    explicit Reading(std::map<std::string, std::string, std::less<>>& values) : values_(values) {}
    void operator()(std::string_view key, std::string& value) { Take(key, value, Unescaped); }
    void operator()(std::string_view key, int& value) { Take(key, value, NumberOf<int>); }
    void operator()(std::string_view key, Cents& value) { Take(key, value, NumberOf<Cents>); }
    void operator()(std::string_view key, bool& value) {
        Take(key, value, [](std::string_view text) -> std::optional<bool> {
            // Only the two texts that Writing produces are taken; anything else counts as damage.
            if (text != "0" && text != "1") return std::nullopt;
            return text == "1";
        });
    }
    void operator()(std::string_view key, sys_days& value) { Take(key, value, DayOfText); }
    void operator()(std::string_view key, InvoiceKind& value) {
        Take(key, value, [](std::string_view text) -> std::optional<InvoiceKind> {
            if (text == "380") return InvoiceKind::Invoice;
            if (text == "384") return InvoiceKind::Correction;
            return std::nullopt;
        });
    }
    bool Complete() const { return complete_; }

  private:
    template <typename Value, typename Parse>
    void Take(std::string_view key, Value& value, Parse parse) {
        // std::less<> lets the map be searched by a string_view without building a string.
        const auto found = values_.find(key);
        if (found == values_.end()) {
            // A missing key is damage; the field's default is not quietly kept.
            complete_ = false;
            return;
        }
        if (const auto parsed = parse(found->second))
            value = *parsed;
        else
            complete_ = false;
    }
    // Refers to the caller's map, which must live as long as the visitor.
    std::map<std::string, std::string, std::less<>>& values_;
    bool complete_ = true;
};

// Words separated by single spaces; the last takes the rest of the line.
std::vector<std::string_view> Words(std::string_view text, std::size_t count) {
    std::vector<std::string_view> words;
    // Stops one word short of the count, so the last word keeps its spaces: with a count of 2,
    // "projektname Neue Halle" gives "projektname" and "Neue Halle". A text with too few spaces
    // gives fewer words, which the callers check.
    while (words.size() + 1 < count) {
        const std::size_t space = text.find(' ');
        if (space == std::string_view::npos) break;
        words.push_back(text.substr(0, space));
        text.remove_prefix(space + 1);
    }
    words.push_back(text);
    return words;
}

std::optional<InvoiceLine> LineOfText(std::string_view text) {
    // The shown text comes last because it may hold spaces, as in "2024-03-01 90 8500 12750
    // 01.03.2024 09:00–10:30", where the fifth word is all that follows 12750.
    const std::vector<std::string_view> words = Words(text, 5);
    if (words.size() != 5) return std::nullopt;
    const auto day = DayOfText(words[0]);
    const auto minutes = NumberOf<int>(words[1]);
    const auto rate = NumberOf<Cents>(words[2]);
    const auto net = NumberOf<Cents>(words[3]);
    const auto shown = Unescaped(words[4]);
    if (!day || !minutes || !rate || !net || !shown) return std::nullopt;
    return InvoiceLine{
        .Day = *day, .Text = *shown, .BilledMinutes = *minutes, .HourlyRate = *rate, .Net = *net};
}

std::optional<BilledEntry> EntryOfText(std::string_view text) {
    // The wage takes the rest of the line, so a surplus seventh word makes it no number and the
    // entry is refused.
    const std::vector<std::string_view> words = Words(text, 6);
    if (words.size() != 6) return std::nullopt;
    const auto begin = NumberOf<PackedStamp>(words[0]);
    const auto end = NumberOf<PackedStamp>(words[1]);
    const auto rateNumber = NumberOf<int>(words[2]);
    const auto rate = NumberOf<int>(words[3]);
    const auto minutes = NumberOf<int>(words[4]);
    const auto wage = NumberOf<Cents>(words[5]);
    if (!begin || !end || !rateNumber || !rate || !minutes || !wage) return std::nullopt;
    return BilledEntry{.Begin = *begin,
                       .End = *end,
                       .RateNumber = *rateNumber,
                       .Rate = *rate,
                       .BilledMinutes = *minutes,
                       .Wage = *wage};
}

std::optional<InvoiceFile> FileOfText(std::string_view text) {
    const std::vector<std::string_view> words = Words(text, 2);
    // The digest goes before the name because it has no spaces while a file name may; it must be
    // 64 characters long.
    if (words.size() != 2 || words[0].size() != 64) return std::nullopt;
    const auto name = Unescaped(words[1]);
    if (!name) return std::nullopt;
    return InvoiceFile{.Name = *name, .Digest = std::string(words[0])};
}

}  // namespace

std::string RegisterText(const std::vector<RegisteredInvoice>& invoices) {
    std::string text = std::string(Heading) + "\n";
    // A copy, because Values takes the invoice as changeable even where Writing only reads it.
    for (RegisteredInvoice invoice : invoices) {
        PutLine(text, {std::string(Begins), std::to_string(invoice.Sequence)});
        Writing writing(text);
        Values(writing, invoice);
        // The lines, entries and files are written in the order they have in memory, and reading
        // appends them in the same order.
        for (const InvoiceLine& line : invoice.Document.Lines)
            PutLine(text, {std::string(LineKey), IsoDate(line.Day),
                           std::to_string(line.BilledMinutes), std::to_string(line.HourlyRate),
                           std::to_string(line.Net), Escaped(line.Text)});
        for (const BilledEntry& entry : invoice.Entries)
            PutLine(text,
                    {std::string(EntryKey), std::to_string(entry.Begin), std::to_string(entry.End),
                     std::to_string(entry.RateNumber), std::to_string(entry.Rate),
                     std::to_string(entry.BilledMinutes), std::to_string(entry.Wage)});
        for (const InvoiceFile& file : invoice.Files)
            PutLine(text, {std::string(FileKey), file.Digest, Escaped(file.Name)});
        PutLine(text, {std::string(Ends)});
    }
    return text;
}

std::vector<RegisteredInvoice> RegisterOfText(std::string_view text, const std::string& file) {
    std::vector<RegisteredInvoice> invoices;
    int number = 0;
    // Builds the exception for the caller to throw. It sees the counter by reference, so the
    // message names the line reached at that moment.
    const auto damaged = [&]() {
        return InvoiceRefused("Das Rechnungsregister " + file + " ist besch\u00e4digt (Zeile " +
                              std::to_string(number) + ").");
    };
    std::optional<RegisteredInvoice> open;
    // The key and value lines of the open invoice, kept as text until its end line.
    std::map<std::string, std::string, std::less<>> values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) throw damaged();  // every line ends with its feed
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++number;
        if (number == 1) {
            if (line != Heading) throw damaged();
            continue;
        }
        // Only the first space divides key and rest, so the rest may hold more of them.
        const std::vector<std::string_view> parts = Words(line, 2);
        const std::string_view key = parts[0];
        const std::string_view rest = parts.size() == 2 ? parts[1] : std::string_view{};
        if (!open) {
            // Invoices stand in the order of their numbers, from 1 without a gap.
            if (key != Begins || NumberOf<int>(rest) != static_cast<int>(invoices.size()) + 1)
                throw damaged();
            open = RegisteredInvoice{.Sequence = static_cast<int>(invoices.size()) + 1};
            values.clear();
        } else if (key == Ends) {
            // The values are converted only now, so their lines may stand in any order within the
            // invoice.
            Reading reading(values);
            Values(reading, *open);
            // An invoice without entries is refused, since its block is found by them; lines and
            // files are not demanded here.
            if (!reading.Complete() || open->Entries.empty()) throw damaged();
            invoices.push_back(std::move(*open));
            // Moving the invoice out leaves the optional filled, so without the reset the next
            // "rechnung" line would be taken for a value.
            open.reset();
        } else if (key == LineKey) {
            const auto read = LineOfText(rest);
            if (!read) throw damaged();
            open->Document.Lines.push_back(*read);
        } else if (key == EntryKey) {
            const auto read = EntryOfText(rest);
            if (!read) throw damaged();
            open->Entries.push_back(*read);
        } else if (key == FileKey) {
            const auto read = FileOfText(rest);
            if (!read) throw damaged();
            open->Files.push_back(*read);
        } else if (parts.size() != 2 || !values.emplace(key, rest).second) {
            throw damaged();
        }
    }
    // Catches a register that stops before an "ende" line, and an empty text, which lacks even the
    // heading. The heading alone is a valid register without invoices.
    if (open || number == 0) throw damaged();
    return invoices;
}

}  // namespace gandelor
