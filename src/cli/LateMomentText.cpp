#include "cli/LateMomentText.h"

#include <array>
#include <cstdint>
#include <optional>

#include "batch/BatchMessages.h"
#include "database/NumberFromText.h"

namespace gandelor::cli {

namespace {

struct MomentPart {
    int Lowest;
    int Highest;
    std::string_view RangeMessage;
};

// Day, month and year as the billing date is typed on the screen; a year outside 1980..2107
// does not fit a stamp, whose seven year bits would wrap it onto another year.
constexpr std::array<MomentPart, 3> DateParts = {{
    {1, 31, DayRangeMessage},
    {1, 12, MonthRangeMessage},
    {1980, 2107, YearRangeMessage},
}};
constexpr std::array<MomentPart, 2> TimeParts = {{
    {0, 23, HourRangeMessage},
    {0, 59, MinuteRangeMessage},
}};

// The numbers of the text's parts between the separators, the last one taking the rest, or the
// refusal of the first that is missing, not a number or out of its range.
template <std::size_t N>
std::variant<std::array<int, N>, RefusedParameters> PartsOf(std::string_view text, char separator,
                                                            const std::array<MomentPart, N>& parts,
                                                            std::string_view formMessage) {
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        std::string_view part = text;
        if (i + 1 < N) {
            const std::size_t end = text.find(separator);
            if (end == std::string_view::npos) return RefusedParameters{formMessage};
            part = text.substr(0, end);
            text.remove_prefix(end + 1);
        }
        const std::optional<std::int32_t> number = NumberFromText(part);
        if (!number) return RefusedParameters{formMessage};
        if (*number < parts[i].Lowest || *number > parts[i].Highest)
            return RefusedParameters{parts[i].RangeMessage};
        values[i] = *number;
    }
    return values;
}

int DaysInMonth(int month, int year) {
    constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : Days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

std::variant<LateMoment, RefusedParameters> LateMomentOf(std::span<const std::string_view> words) {
    LateMoment moment{};
    if (words.size() == 2) {
        const auto date = PartsOf(words[0], '.', DateParts, DateFormMessage);
        if (const auto* refused = std::get_if<RefusedParameters>(&date)) return *refused;
        const auto [day, month, year] = std::get<0>(date);
        if (day > DaysInMonth(month, year)) return RefusedParameters{NoSuchDayMessage};
        moment.Day = CalendarDay{.Year = year, .Month = month, .Day = day};
    }
    const auto time = PartsOf(words.back(), ':', TimeParts, TimeFormMessage);
    if (const auto* refused = std::get_if<RefusedParameters>(&time)) return *refused;
    moment.Hour = std::get<0>(time)[0];
    moment.Minute = std::get<0>(time)[1];
    return moment;
}

}  // namespace gandelor::cli
