#include "export/TimeclockExport.h"

#include <chrono>
#include <cstdio>
#include <string_view>

namespace gandelor {

namespace {

using Minutes = std::chrono::sys_time<std::chrono::minutes>;

// Months and days outside their ranges, as a damaged stamp may hold, count on into the
// neighbouring months, so that every line names a real day.
Minutes MinuteOf(const StampParts& t) {
    using namespace std::chrono;
    const year_month month = year{t.Year} / January + months{t.Month - 1};
    return sys_days{month / 1} + days{t.Day - 1} + hours{t.Hour} + minutes{t.Minute};
}

std::string ClockText(Minutes moment) {
    using namespace std::chrono;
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
    return "i " + ClockText(MinuteOf(entry.Begin)) + " " + Account(entry) + "  Eintrag " +
           std::to_string(entry.Number) + "\n";
}

}  // namespace

std::string TimeclockText(std::span<const ExportEntry> entries) {
    std::string out;
    for (const ExportEntry& entry : entries) {
        if (entry.State == EntryState::Begun) continue;
        // The clock-out lies the report's duration after the clock-in, so that an end before
        // its begin counts no time here either.
        const Minutes end = MinuteOf(entry.Begin) + std::chrono::minutes{MinutesOf(entry.Duration)};
        out += ClockIn(entry) + "o " + ClockText(end) + "\n";
    }
    for (const ExportEntry& entry : entries)
        if (entry.State == EntryState::Begun) out += ClockIn(entry);
    return out;
}

}  // namespace gandelor
