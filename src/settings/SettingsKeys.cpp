#include "settings/SettingsKeys.h"

#include <algorithm>

namespace gandelor {

namespace {

// "a, b oder c"
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " oder " : ", ";
        text += items[i];
    }
    return text;
}

std::string Quoted(std::string_view word) {
    std::string quoted(1, '"');
    return quoted.append(word).append(1, '"');
}

const ValueRule StepRule = NumberChoice{{1, 5, 6, 10, 15, 30, 60}};
const ValueRule ModeRule = WordChoice{{"auf", "ab", "kaufmaennisch"}};

const KnownKey<Settings> BillingKeys[] = {
    {"waehrung", WordChoice{{"DM", "EUR"}},
     [](Settings& s, int value) { s.Money = static_cast<Currency>(value); },
     [](const Settings& s) -> std::optional<int> { return static_cast<int>(s.Money); }},
    {"drucker_euro", NumberRange{0x80, 0xFF}, [](Settings& s, int value) { s.PrinterEuro = value; },
     [](const Settings& s) { return s.PrinterEuro; }},
    {"runden", StepRule, [](Settings& s, int value) { s.Rounding.StepMinutes = value; },
     [](const Settings& s) -> std::optional<int> { return s.Rounding.StepMinutes; }},
    {"rundungsart", ModeRule,
     [](Settings& s, int value) { s.Rounding.Mode = static_cast<RoundingMode>(value); },
     [](const Settings& s) -> std::optional<int> { return static_cast<int>(s.Rounding.Mode); }},
    {"lange_laufzeit", NumberRange{1, 99}, [](Settings& s, int value) { s.LongRunHours = value; },
     [](const Settings& s) -> std::optional<int> { return s.LongRunHours; }},
};

const KnownSection Sections[] = {
    {"abrechnung", BillingKeys},
};

const KnownKey<ProjectSettings> ProjectKeyTable[] = {
    {"runden", StepRule, [](ProjectSettings& p, int value) { p.StepMinutes = value; },
     [](const ProjectSettings& p) { return p.StepMinutes; }},
    {"rundungsart", ModeRule,
     [](ProjectSettings& p, int value) { p.Mode = static_cast<RoundingMode>(value); },
     [](const ProjectSettings& p) -> std::optional<int> {
         if (!p.Mode) return std::nullopt;
         return static_cast<int>(*p.Mode);
     }},
};

}  // namespace

std::optional<int> Taken(const ValueRule& rule, const FileValue& value) {
    if (const auto* choice = std::get_if<WordChoice>(&rule)) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) return std::nullopt;
        const auto found = std::find(choice->Words.begin(), choice->Words.end(), *text);
        if (found == choice->Words.end()) return std::nullopt;
        return static_cast<int>(found - choice->Words.begin());
    }
    const auto* number = std::get_if<std::int64_t>(&value);
    if (!number) return std::nullopt;
    if (const auto* choice = std::get_if<NumberChoice>(&rule)) {
        const auto found = std::find(choice->Numbers.begin(), choice->Numbers.end(), *number);
        if (found == choice->Numbers.end()) return std::nullopt;
        return *found;
    }
    const NumberRange& range = std::get<NumberRange>(rule);
    if (*number < range.Lowest || *number > range.Highest) return std::nullopt;
    return static_cast<int>(*number);
}

std::string AllowedText(const ValueRule& rule) {
    std::vector<std::string> items;
    if (const auto* choice = std::get_if<WordChoice>(&rule)) {
        for (const std::string_view word : choice->Words) items.push_back(Quoted(word));
    } else if (const auto* choice = std::get_if<NumberChoice>(&rule)) {
        for (const int number : choice->Numbers) items.push_back(std::to_string(number));
    } else {
        const NumberRange& range = std::get<NumberRange>(rule);
        return std::string("ganze Zahlen von ") + std::to_string(range.Lowest) + " bis " +
               std::to_string(range.Highest);
    }
    return Listed(items);
}

std::string FileText(const ValueRule& rule, int stored) {
    if (const auto* choice = std::get_if<WordChoice>(&rule))
        return Quoted(choice->Words.at(static_cast<std::size_t>(stored)));
    return std::to_string(stored);
}

std::span<const KnownSection> KnownSections() {
    return Sections;
}

std::span<const KnownKey<ProjectSettings>> ProjectKeys() {
    return ProjectKeyTable;
}

}  // namespace gandelor
