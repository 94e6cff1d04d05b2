#include "export/CsvExport.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "export/ExportTexts.h"
#include "settings/MoneyUnit.h"

namespace gandelor {

namespace {

constexpr std::string_view Header[] = {
    "Projekt", "Projektname", "Eintrag",     "Zustand", "Beginn", "Ende",  "Minuten",
    "Dauer",   "Satznummer",  "Stundensatz", "Lohn",    "Block",  "Saldo",
};
constexpr std::size_t MinutesColumn = 6;
constexpr std::size_t BlockColumn = 11;
constexpr std::string_view BilledMinutesHeader = "Minuten verrechnet";

// A field in quotes when it holds the separator, a quote or a line break.
std::string Field(std::string_view text, char separator) {
    const bool plain = std::ranges::none_of(
        text, [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; });
    if (plain) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// A spreadsheet runs a cell that begins like a formula (OWASP's list of such starts); after an
// apostrophe it reads the cell as text.
std::string TextCell(std::string_view text) {
    constexpr std::string_view FormulaStarts = "=+-@\t\r";
    if (!text.empty() && FormulaStarts.find(text.front()) != std::string_view::npos) {
        // Appended, not "'" + text: g++ 12 warns falsely of overlapping copies then.
        std::string cell = "'";
        cell += text;
        return cell;
    }
    return std::string(text);
}

void AppendRow(std::string& out, std::span<const std::string> fields, char separator) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += separator;
        out += Field(fields[i], separator);
    }
    out += "\r\n";
}

// Amounts in euro name their currency in a last column; those in DM have gone without one.
constexpr std::string_view CurrencyHeader = "Waehrung";

std::vector<std::string> Row(const ExportEntry& e, CsvStyle style) {
    const char mark = style == CsvStyle::German ? ',' : '.';
    std::vector<std::string> row = {std::to_string(e.Project), TextCell(e.Name),
                                    std::to_string(e.Number), std::string(StateWord(e)),
                                    IsoMomentText(e.Begin, e.BeginOffset)};
    if (e.State == EntryState::Begun) {
        row.resize(std::size(Header));
        row[BlockColumn] = std::to_string(e.Block);
        return row;
    }
    row.insert(row.end(),
               {IsoMomentText(e.End, e.EndOffset), std::to_string(MinutesOf(e.RealDuration)),
                DurationText(e.RealDuration), std::to_string(e.RateNumber),
                MoneyFigure(Pfennig{100} * e.Rate, mark), MoneyFigure(e.Wage, mark),
                std::to_string(e.Block), e.Balance ? MoneyFigure(*e.Balance, mark) : ""});
    return row;
}

// The billed minutes after the real ones; a begun entry has none yet.
void InsertBilledMinutes(std::vector<std::string>& row, std::string text) {
    row.insert(row.begin() + MinutesColumn + 1, std::move(text));
}

}  // namespace

std::string_view StateWord(const ExportEntry& entry) {
    if (entry.State == EntryState::Begun) return "begonnen";
    return entry.Billed ? "abgerechnet" : "beendet";
}

std::string CsvText(std::span<const ExportEntry> entries, CsvStyle style,
                    const Settings& settings) {
    const bool euro = settings.Money == Currency::EUR;
    const bool shown = BilledMinutesFor(settings) == BilledMinutes::Shown;
    const char separator = style == CsvStyle::German ? ';' : ',';
    std::string out;
    out.reserve(128 * (entries.size() + 1));  // a row is about 100 bytes
    // Without the byte order mark a German spreadsheet reads the file as Windows-1252 and garbles
    // the umlauts.
    if (style == CsvStyle::German) out = "\xEF\xBB\xBF";
    std::vector<std::string> header(std::begin(Header), std::end(Header));
    if (shown) InsertBilledMinutes(header, std::string(BilledMinutesHeader));
    if (euro) header.emplace_back(CurrencyHeader);
    AppendRow(out, header, separator);
    for (const ExportEntry& entry : entries) {
        std::vector<std::string> row = Row(entry, style);
        if (shown)
            InsertBilledMinutes(row, entry.State == EntryState::Begun
                                         ? ""
                                         : std::to_string(MinutesOf(entry.Duration)));
        if (euro) row.emplace_back(EuroCode);
        AppendRow(out, row, separator);
    }
    return out;
}

}  // namespace gandelor
