#pragma once
// How the exports write times, durations, money and strings.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "database/PackedStamp.h"
#include "report/ReportArithmetic.h"

namespace gandelor {

// The pieces one after the other. Appended rather than joined with +: g++ 12 warns falsely of
// overlapping copies where a literal is put before a string.
std::string Joined(std::initializer_list<std::string_view> pieces);

// ISO 8601 local date and time to the minute, as the report counts: "1996-03-05T09:05".
std::string IsoMinuteText(const StampParts& moment);

// The same with zero seconds and the offset from UTC it was read with, as ISO 8601 and RFC 3339
// write a moment: "2026-10-25T02:30:00+01:00".
std::string IsoMomentText(const StampParts& moment, int offsetMinutes);

// Hours, ":" and two digits of minutes: "2:05", "124:00".
std::string DurationText(HoursMinutes time);
std::string DurationText(std::int64_t minutes);

// ISO 8601 date: "1996-03-05".
std::string IsoDayText(std::chrono::year_month_day day);

// Two decimals after the mark, no thousands separator: "105.00" or "105,00".
std::string MoneyFigure(Pfennig amount, char decimalMark = '.');

// A JSON string literal, quotes included, of UTF-8 text such as a file name may hold: control
// characters escaped, each ill-formed byte sequence replaced by U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace gandelor
