#include "export/ExportEntries.h"

#include <algorithm>
#include <iterator>

#include "billing/ReportWalk.h"
#include "platform/Cp437.h"

namespace gandelor {

namespace {

// A project's entries in one file, numbered and put into blocks from where the earlier files
// left off.
void AppendFileEntries(const TimeDatabase& file, int p, int& number, int& block,
                       std::vector<ExportEntry>& out) {
    if (p > file.projectListLength()) return;
    const Report report = ComputeReport(file, p);
    const std::string name = ProjectNameText(file, p);
    for (const ReportEntry& entry : report.Entries) {
        const bool billed = file.state(p, entry.Slot) == EntryState::Billed;
        out.push_back({.Project = p,
                       .Name = name,
                       .Number = ++number,
                       .State = billed ? EntryState::Billed : EntryState::Ended,
                       .Begin = entry.Begin,
                       .End = entry.End,
                       .Duration = entry.Duration,
                       .TimeSum = entry.TimeSum,
                       .RateNumber = entry.RateNumber,
                       .Rate = entry.Rate,
                       .Wage = entry.Wage,
                       .Block = block,
                       .Balance = entry.BlockBalance});
        if (billed) ++block;
    }
    const bool openBlock = !report.Entries.empty() && !report.Entries.back().BlockBalance;
    if (openBlock) out.back().Balance = report.FinalBalance;
    if (report.OpenBegin) {
        const int slot = static_cast<int>(report.Entries.size()) + 1;
        ExportEntry begun;
        begun.Project = p;
        begun.Name = name;
        begun.Number = ++number;
        begun.State = EntryState::Begun;
        begun.Begin = UnpackStamp(file.beginStamp(p, slot));
        begun.Block = block;
        out.push_back(begun);
    }
    // The next file's entries start a block of their own.
    if (openBlock || report.OpenBegin) ++block;
}

std::vector<ExportEntry> ProjectEntries(std::span<const TimeDatabase> files, int p, bool openOnly) {
    std::vector<ExportEntry> entries;
    int number = 0;
    int block = 1;
    for (const TimeDatabase& file : files) AppendFileEntries(file, p, number, block, entries);
    const auto lastMark = std::find_if(entries.rbegin(), entries.rend(),
                                       [](const auto& e) { return e.State == EntryState::Billed; });
    for (auto billed = entries.begin(); billed != lastMark.base(); ++billed) billed->Billed = true;
    if (openOnly) entries.erase(entries.begin(), lastMark.base());
    return entries;
}

}  // namespace

int ProjectListEnd(std::span<const TimeDatabase> files) {
    int end = 0;
    for (const TimeDatabase& file : files) end = std::max(end, file.projectListLength());
    return end;
}

std::string ProjectNameText(const TimeDatabase& database, int p) {
    std::string text;
    for (const char byte : database.name(p))
        platform::AppendUtf8(text, platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return text;
}

int MinutesOf(HoursMinutes time) {
    return time.Hours * 60 + time.Minutes;
}

std::vector<ExportEntry> ExportEntries(std::span<const TimeDatabase> files,
                                       const ExportSelection& selection) {
    std::vector<ExportEntry> all;
    for (int p = 1; p <= ProjectListEnd(files); ++p) {
        const bool chosen = selection.Projects.empty() ||
                            std::ranges::find(selection.Projects, p) != selection.Projects.end();
        if (!chosen) continue;
        std::vector<ExportEntry> entries = ProjectEntries(files, p, selection.OpenOnly);
        all.insert(all.end(), std::make_move_iterator(entries.begin()),
                   std::make_move_iterator(entries.end()));
    }
    return all;
}

}  // namespace gandelor
