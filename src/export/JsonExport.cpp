/*
 * Builds the JSON document from nested string builders: JsonText cuts the entries into projects,
 * ProjectObject cuts a project into blocks, and EntryObject and BlockObject write the innermost
 * objects. Both cuts go by runs of neighbours, so the entries must arrive with a project's entries
 * together and, within it, a block's entries together. Each builder returns finished JSON, and the
 * commas between members are placed by hand.
 */
#include "export/JsonExport.h"

#include <string>
#include <string_view>
#include <vector>

#include "export/CsvExport.h"
#include "export/ExportTexts.h"
#include "export/JsonMembers.h"

namespace gandelor {

namespace {

std::string EntryObject(const ExportEntry& e, BilledMinutes billed) {
    // The pieces are views of temporary strings that live only until the end of this expression,
    // so the list has to go straight into Joined and not be kept in a variable.
    std::string object = Joined(
        {"{", Member("number", e.Number), ",", Member("state", JsonString(StateWord(e))), ",",
         Member("billingMark", Flag(e.State == EntryState::Billed)), ",", Member("block", e.Block),
         ",", Member("begin", JsonString(IsoMomentText(e.Begin, e.BeginOffset)))});
    // A begun entry stops after its begin. The later members are left out, not written as null or
    // zero, so a reader has to test whether they are there.
    if (e.State != EntryState::Begun) {
        // Appended, not "," + members: g++ 12 warns falsely of overlapping copies then.
        std::string billedMembers;
        if (billed == BilledMinutes::Shown) {
            billedMembers = ",";
            billedMembers += TimeMembers("billed", e.Duration);
        }
        object +=
            Joined({",", Member("end", JsonString(IsoMomentText(e.End, e.EndOffset))), ",",
                    TimeMembers("duration", e.RealDuration), billedMembers, ",",
                    TimeMembers("timeSum", e.TimeSum), ",", Member("rateNumber", e.RateNumber), ",",
                    Member("rate", e.Rate), ",", MoneyMembers("wage", e.Wage)});
        if (e.Balance) object += Joined({",", MoneyMembers("balance", *e.Balance)});
    }
    return object + "}";
}

// A block as the report shows it: its entries' time sum and balance; a block of nothing but a
// begun entry has neither yet.
std::string BlockObject(std::span<const ExportEntry> block) {
    // The last entry that carries a balance wins, and the time sum is taken from that same entry
    // so that both figures belong to one moment. The block must not be empty, which Runs
    // guarantees.
    const ExportEntry* closing = nullptr;
    for (const ExportEntry& e : block)
        if (e.Balance) closing = &e;
    return Joined({"{", Member("number", block.front().Block), ",",
                   Member("billed", Flag(block.front().Billed)), ",",
                   Member("firstEntry", block.front().Number), ",",
                   Member("lastEntry", block.back().Number), ",",
                   TimeMembers("timeSum", closing ? closing->TimeSum : HoursMinutes{}), ",",
                   MoneyMembers("balance", closing ? *closing->Balance : 0), "}"});
}

// Runs of the same key in order.
template <typename Key>
std::vector<std::span<const ExportEntry>> Runs(std::span<const ExportEntry> entries, Key key) {
    std::vector<std::span<const ExportEntry>> runs;
    std::size_t start = 0;
    // Goes one step past the end so that the last run is closed too; the size test has to come
    // first, as entries[i] does not exist there. Keys 1, 1, 2 give a run of two at i = 2 and a run
    // of one at i = 3. No entries give no runs.
    for (std::size_t i = 1; i <= entries.size(); ++i)
        if (i == entries.size() || key(entries[i]) != key(entries[start])) {
            runs.push_back(entries.subspan(start, i - start));
            start = i;
        }
    return runs;
}

// The name is taken from the project's last entry, so where its entries carry different names the
// latest in order is written.
std::string ProjectObject(std::span<const ExportEntry> project, BilledMinutes billed) {
    const auto blocks = Runs(project, [](const ExportEntry& e) { return e.Block; });
    return Joined(
        {"{", Member("number", project.front().Project), ",",
         Member("name", JsonString(project.back().Name)), ",\n \"entries\":",
         Array(project, "\n  ", [billed](const ExportEntry& e) { return EntryObject(e, billed); }),
         ",\n \"blocks\":", Array(std::span(blocks), "\n  ", BlockObject), "}"});
}

// Rate 105 at place 1 becomes {"number":1,"rate":105,"text":"105,-"}.
std::string RateObject(int k, std::uint16_t rate) {
    return Joined({"{", Member("number", k), ",", Member("rate", rate), ",",
                   Member("text", JsonString(std::to_string(rate) + ",-")), "}"});
}

}  // namespace

std::vector<std::uint16_t> RateList(const TimeDatabase& record) {
    std::vector<std::uint16_t> rates;
    for (int k = 1; k <= record.rateListLength(); ++k) rates.push_back(record.rate(k));
    return rates;
}

std::string JsonText(std::span<const std::filesystem::path> paths,
                     std::span<const std::uint16_t> rates, std::span<const ExportEntry> entries,
                     const Settings& settings) {
    const BilledMinutes billed = BilledMinutesFor(settings);
    // Array hands its writer the item but not the index, so the places themselves are the items.
    // They count from 1 and the vector from 0, hence rates[k - 1] below.
    std::vector<int> rateNumbers;
    for (std::size_t k = 1; k <= rates.size(); ++k) rateNumbers.push_back(static_cast<int>(k));
    const auto projects = Runs(entries, [](const ExportEntry& e) { return e.Project; });
    return Joined(
        {"{",
         Member("files",
                Array(paths, "", [](const auto& path) { return JsonString(path.string()); })),
         CurrencyMember(settings), ",\n",
         Member("rates", Array(std::span<const int>(rateNumbers), "",
                               [rates](int k) { return RateObject(k, rates[k - 1]); })),
         ",\n",
         Member("projects", Array(std::span(projects), "\n",
                                  [billed](std::span<const ExportEntry> project) {
                                      return ProjectObject(project, billed);
                                  })),
         "\n}\n"});
}

}  // namespace gandelor
