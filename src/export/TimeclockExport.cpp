#include "export/TimeclockExport.h"

#include <chrono>
#include <cstdio>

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

// "Projekte:3 Kunde Meier": a colon would open a sub-account and two blanks end the account
// name, so the name gets neither.
std::string Account(const ExportEntry& entry) {
    std::string account = "Projekte:" + std::to_string(entry.Project);
    bool blank = true;
    for (const char c : entry.Name) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank) account += ' ';
        blank = false;
        account += c == ':' ? '.' : c;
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
