/*
 * Builds the exported entries by walking each chosen project through the files in the order they
 * are added. ExportWalk keeps a running entry number, block number and list per project; Add hands
 * them by reference to AppendFileEntries, which takes the figures from ComputeReport. The Billed
 * flag is set only in Entries, because a mark in a later file also covers entries of earlier ones,
 * so all files must be added before that call.
 */
#include "export/ExportEntries.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Cp437.h"
#include "report/ReportWalk.h"

namespace gandelor {

namespace {

// A project's entries in one file, numbered and put into blocks from where the earlier files
// left off.
void AppendFileEntries(const TimeDatabase& file, int p, const RoundingRule& rule, int& number,
                       int& block, std::vector<ExportEntry>& out) {
    if (p > file.projectListLength()) return;
    const Report report = ComputeReport(file, p, rule);
    const std::string name = ProjectNameText(file, p);
    for (const ReportEntry& entry : report.Entries) {
        const bool billed = file.state(p, entry.Slot) == EntryState::Billed;
        out.push_back({.Project = p,
                       .Name = name,
                       .Number = ++number,
                       .State = billed ? EntryState::Billed : EntryState::Ended,
                       .Begin = entry.Begin,
                       .End = entry.End,
                       .BeginOffset = entry.BeginOffset,
                       .EndOffset = entry.EndOffset,
                       .RealDuration = entry.RealDuration,
                       .Duration = entry.Duration,
                       .TimeSum = entry.TimeSum,
                       .RateNumber = entry.RateNumber,
                       .Rate = entry.Rate,
                       .Wage = entry.Wage,
                       .Block = block,
                       .Balance = entry.BlockBalance});
        // Raised after the mark is stored, so the mark stays in the block it closes: ended,
        // billed, ended from block 1 get 1, 1, 2, and the next file starts at 3.
        if (billed) ++block;
    }
    const bool openBlock = !report.Entries.empty() && !report.Entries.back().BlockBalance;
    // Done before a begun entry is appended; otherwise out.back() would be that entry and the
    // balance would land on it.
    if (openBlock) out.back().Balance = report.FinalBalance;
    if (report.OpenBegin) {
        ExportEntry begun;
        begun.Project = p;
        begun.Name = name;
        begun.Number = ++number;
        begun.State = EntryState::Begun;
        const PackedStamp begin = file.beginStamp(p, file.openEntry(p));
        begun.Begin = UnpackStamp(begin);
        begun.BeginOffset = StampOffset(begin);
        begun.Block = block;
        out.push_back(begun);
    }
    // The next file's entries start a block of their own.
    if (openBlock || report.OpenBegin) ++block;
}

}  // namespace

std::string ProjectNameText(const TimeDatabase& database, int p) {
    return platform::Cp437GlyphsToUtf8(database.name(p));
}

int MinutesOf(HoursMinutes time) {
    return time.Hours * 60 + time.Minutes;
}

BilledMinutes BilledMinutesFor(const Settings& settings) {
    return settings.Rounds() ? BilledMinutes::Shown : BilledMinutes::Hidden;
}

ExportWalk::ExportWalk(const ExportSelection& selection, const Settings& settings)
    : openOnly_(selection.OpenOnly) {
    // Going through the numbers, not the selection, gives ascending order and one walk per
    // project: {5, 2, 5} yields 2 and 5. A number outside 1..16 matches nothing.
    for (int p = 1; p <= ProjectCount; ++p)
        if (selection.Projects.empty() ||
            std::ranges::find(selection.Projects, p) != selection.Projects.end())
            projects_.push_back({.Project = p, .Rule = settings.RoundingFor(p), .Entries = {}});
}

void ExportWalk::Add(const TimeDatabase& file) {
    listEnd_ = std::max(listEnd_, file.projectListLength());
    for (ProjectWalk& walk : projects_)
        AppendFileEntries(file, walk.Project, walk.Rule, walk.Number, walk.Block, walk.Entries);
}

std::vector<ExportEntry> ExportWalk::Entries() && {
    std::vector<ExportEntry> all;
    for (ProjectWalk& walk : projects_) {
        std::vector<ExportEntry>& entries = walk.Entries;
        // lastMark.base() is the position just after the last mark. With ended, billed, ended it
        // is index 2: the first two get the flag and openOnly_ keeps the third. With no mark it
        // equals begin(), so nothing is flagged and everything is kept.
        const auto lastMark = std::find_if(entries.rbegin(), entries.rend(), [](const auto& e) {
            return e.State == EntryState::Billed;
        });
        for (auto billed = entries.begin(); billed != lastMark.base(); ++billed)
            billed->Billed = true;
        const auto first = openOnly_ ? lastMark.base() : entries.begin();
        all.insert(all.end(), std::make_move_iterator(first),
                   std::make_move_iterator(entries.end()));
    }
    return all;
}

std::vector<ExportEntry> ExportEntries(std::span<const TimeDatabase> files,
                                       const ExportSelection& selection, const Settings& settings) {
    ExportWalk walk(selection, settings);
    for (const TimeDatabase& file : files) walk.Add(file);
    // Entries moves the lists out and is callable only on an rvalue; the walk is spent afterwards.
    return std::move(walk).Entries();
}

}  // namespace gandelor
