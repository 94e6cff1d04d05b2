/*
 * Builds the report's text lines by joining padded fields. Hours, minutes and amounts go through
 * small helpers that pad to a minimum width and never cut. EntryLine and BalanceText leave the
 * currency to WithCurrency, which OutputOf tells whether screen or printer is meant. No state is
 * kept between calls.
 */
#include "report/ReportLines.h"

#include <cstdlib>
#include <string>

#include "settings/MoneyUnit.h"

namespace gandelor {
namespace {

std::string RightAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string TwoDigits(int value) {
    std::string digits = value < 10 ? "0" : "";
    digits += std::to_string(value);
    return digits;
}

std::string HoursMinutesText(HoursMinutes time) {
    return RightAligned(std::to_string(time.Hours), 2) + ":" + TwoDigits(time.Minutes);
}

// "05.03.1996   9:05   ": the day is always shown with two digits in the report.
std::string StampText(const StampParts& t) {
    return TwoDigits(t.Day) + "." + TwoDigits(t.Month) + "." + std::to_string(t.Year) + "  " +
           HoursMinutesText({.Hours = t.Hour, .Minutes = t.Minute}) + "   ";
}

MoneyOutput OutputOf(LineFormat format) {
    return format == LineFormat::Printer ? MoneyOutput::Printer : MoneyOutput::Screen;
}

}  // namespace

std::string MoneyText(Pfennig amount) {
    // The sign is taken off first and written separately, because -5 / 100 is 0 and would lose it:
    // -5 Pfennig reads "-0.05".
    const Pfennig magnitude = std::abs(amount);
    std::string text = amount < 0 ? "-" : "";
    text += std::to_string(magnitude / 100) + "." + TwoDigits(static_cast<int>(magnitude % 100));
    return RightAligned(text, 8);
}

std::string BalanceText(Pfennig balance, LineFormat format, const Settings& settings) {
    return "Saldo: " + WithCurrency(MoneyText(balance), settings, OutputOf(format));
}

std::string RuleLine(const RoundingRule& rule) {
    if (rule.StepMinutes <= 1) return "";
    std::string line = "Abrechnung in " + std::to_string(rule.StepMinutes) + "-Minuten-Schritten, ";
    switch (rule.Mode) {
        case RoundingMode::Up:
            return line + "aufgerundet";
        case RoundingMode::Down:
            return line + "abgerundet";
        case RoundingMode::HalfUp:
            // HalfUp leaves the switch and gets its wording from the last return.
            break;
    }
    // \x84 is the code page 437 a-umlaut; the escape ends there because "n" is no hexadecimal
    // digit.
    return line + "kaufm\x84nnisch gerundet";
}

// The duration shown is the billed one, not RealDuration. With every value inside its column, a
// screen line in DM takes 75 characters, 76 with the closing "-", and so fills columns 4 to 79.
std::string EntryLine(const ReportEntry& entry, LineFormat format, const Settings& settings) {
    const bool printer = format == LineFormat::Printer;
    return StampText(entry.Begin) + StampText(entry.End) + HoursMinutesText(entry.Duration) +
           "   " + HoursMinutesText(entry.TimeSum) + (printer ? "    " : "   ") +
           std::to_string(entry.RateNumber) + "=" + RightAligned(std::to_string(entry.Rate), 3) +
           ",- " + (printer ? "  " : "") +
           WithCurrency(MoneyText(entry.Wage), settings, OutputOf(format)) +
           (entry.Slot % 10 == 0 ? "-" : "");
}

}  // namespace gandelor
