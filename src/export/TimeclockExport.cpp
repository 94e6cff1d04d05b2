#include "export/TimeclockExport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "report/ClockReadings.h"

namespace gandelor {

namespace {

std::string ClockText(UnixSeconds reading) {
    using namespace std::chrono;
    const sys_seconds moment{seconds{reading}};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02d:%02d:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}

// The blanks a name can hold: code page 437 has the no-break space besides the space, and hledger
// takes it for a blank too.
constexpr std::string_view Blanks[] = {" ", "\t", "\u00a0"};

std::size_t BlankAt(std::string_view text) {
    for (const std::string_view blank : Blanks)
        if (text.starts_with(blank)) return blank.size();
    return 0;
}

// "Projekte:3 Kunde Meier": a colon would open a sub-account and two blanks end the account
// name, so the name gets neither.
std::string Account(const ExportEntry& entry) {
    std::string account = "Projekte:" + std::to_string(entry.Project);
    const std::string_view name = entry.Name;
    bool blank = true;
    for (std::size_t at = 0; at < name.size();) {
        if (const std::size_t length = BlankAt(name.substr(at))) {
            blank = true;
            at += length;
            continue;
        }
        if (blank) account += ' ';
        blank = false;
        account += name[at] == ':' ? '.' : name[at];
        ++at;
    }
    return account;
}

std::string ClockIn(const ExportEntry& entry) {
    return "i " + ClockText(ClockSeconds(entry.Begin)) + " " + Account(entry) + "  Eintrag " +
           std::to_string(entry.Number) + "\n";
}

UnixSeconds BeginMoment(const ExportEntry& entry) {
    return ClockSeconds(entry.Begin) - UnixSeconds{60} * entry.BeginOffset;
}

}  // namespace

std::string TimeclockText(std::span<const ExportEntry> entries) {
    // The entries of all projects in the order they began, each clock-out right after its
    // clock-in, as ledger and hledger before 1.43 pair them; the begun ones last, since only the
    // last clock-in may stay open there.
    std::vector<const ExportEntry*> order;
    for (const ExportEntry& entry : entries) order.push_back(&entry);
    std::ranges::stable_sort(order, [](const ExportEntry* a, const ExportEntry* b) {
        const bool aBegun = a->State == EntryState::Begun;
        const bool bBegun = b->State == EntryState::Begun;
        if (aBegun != bBegun) return bBegun;
        return BeginMoment(*a) < BeginMoment(*b);
    });
    std::string out;
    for (const ExportEntry* entry : order) {
        out += ClockIn(*entry);
        if (entry->State == EntryState::Begun) continue;
        // Local clock readings, as the readers count them; an end before its begin counts no
        // time here either.
        const UnixSeconds begin = ClockSeconds(entry->Begin);
        out += "o " + ClockText(std::max(ClockSeconds(entry->End), begin)) + "\n";
    }
    return out;
}

}  // namespace gandelor
