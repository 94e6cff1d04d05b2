#include "export/JsonExport.h"

#include <vector>

#include "export/CsvExport.h"
#include "export/ExportTexts.h"

namespace gandelor {

namespace {

std::string Member(std::string_view name, const std::string& value) {
    return JsonString(name) + ":" + value;
}

std::string Member(std::string_view name, long long value) {
    return Member(name, std::to_string(value));
}

std::string MoneyMembers(std::string_view name, Pfennig amount) {
    return Member(name, amount) + "," +
           Member(std::string(name) + "Text", JsonString(MoneyFigure(amount)));
}

std::string TimeMembers(std::string_view name, HoursMinutes time) {
    return Member(std::string(name) + "Minutes", MinutesOf(time)) + "," +
           Member(name, JsonString(DurationText(time)));
}

std::string EntryObject(const ExportEntry& e) {
    std::string object =
        "{" + Member("number", e.Number) + "," + Member("state", JsonString(StateWord(e))) + "," +
        Member("billingMark", e.State == EntryState::Billed ? "true" : "false") + "," +
        Member("block", e.Block) + "," + Member("begin", JsonString(IsoMinuteText(e.Begin)));
    if (e.State != EntryState::Begun) {
        object += "," + Member("end", JsonString(IsoMinuteText(e.End))) + "," +
                  TimeMembers("duration", e.Duration) + "," + TimeMembers("timeSum", e.TimeSum) +
                  "," + Member("rateNumber", e.RateNumber) + "," + Member("rate", e.Rate) + "," +
                  MoneyMembers("wage", e.Wage);
        if (e.Balance) object += "," + MoneyMembers("balance", *e.Balance);
    }
    return object + "}";
}

// A block as the report shows it: its entries' time sum and balance; a block of nothing but a
// begun entry has neither yet.
std::string BlockObject(std::span<const ExportEntry> block) {
    const ExportEntry* closing = nullptr;
    for (const ExportEntry& e : block)
        if (e.Balance) closing = &e;
    return "{" + Member("number", block.front().Block) + "," +
           Member("billed", block.front().Billed ? "true" : "false") + "," +
           Member("firstEntry", block.front().Number) + "," +
           Member("lastEntry", block.back().Number) + "," +
           TimeMembers("timeSum", closing ? closing->TimeSum : HoursMinutes{}) + "," +
           MoneyMembers("balance", closing ? *closing->Balance : 0) + "}";
}

template <typename Item, typename Write>
std::string Array(std::span<const Item> items, Write write) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + write(items[i]);
    return out + "]";
}

// Runs of the same key in order.
template <typename Key>
std::vector<std::span<const ExportEntry>> Runs(std::span<const ExportEntry> entries, Key key) {
    std::vector<std::span<const ExportEntry>> runs;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= entries.size(); ++i)
        if (i == entries.size() || key(entries[i]) != key(entries[start])) {
            runs.push_back(entries.subspan(start, i - start));
            start = i;
        }
    return runs;
}

std::string ProjectObject(std::span<const ExportEntry> project) {
    const auto blocks = Runs(project, [](const ExportEntry& e) { return e.Block; });
    return "{" + Member("number", project.front().Project) + "," +
           Member("name", JsonString(project.back().Name)) + ",\n \"entries\":" +
           Array(project, [](const ExportEntry& e) { return "\n  " + EntryObject(e); }) +
           ",\n \"blocks\":" +
           Array(std::span(blocks),
                 [](std::span<const ExportEntry> b) { return "\n  " + BlockObject(b); }) +
           "}";
}

}  // namespace

std::string JsonText(std::span<const std::filesystem::path> paths,
                     std::span<const TimeDatabase> files, std::span<const ExportEntry> entries) {
    std::string rates = "[";
    const TimeDatabase& last = files.back();
    for (int k = 1; k <= last.rateListLength(); ++k)
        rates += (k > 1 ? "," : "") + std::string("{") + Member("number", k) + "," +
                 Member("rate", last.rate(k)) + "," +
                 Member("text", JsonString(std::to_string(last.rate(k)) + ",-")) + "}";
    const auto projects = Runs(entries, [](const ExportEntry& e) { return e.Project; });
    return "{" +
           Member("files",
                  Array(paths, [](const auto& path) { return JsonString(path.string()); })) +
           ",\n" + Member("rates", rates + "]") + ",\n" +
           Member("projects",
                  Array(std::span(projects),
                        [](std::span<const ExportEntry> p) { return "\n" + ProjectObject(p); })) +
           "\n}\n";
}

}  // namespace gandelor
