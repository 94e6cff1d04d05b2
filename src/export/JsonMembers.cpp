/*
 * Turns names and values into finished JSON fragments: numbers go in bare, texts through
 * JsonString, and the paired figures are put together from two Member calls.
 */
#include "export/JsonMembers.h"

#include "export/ExportEntries.h"
#include "export/ExportTexts.h"
#include "settings/MoneyUnit.h"

namespace gandelor {

std::string Member(std::string_view name, std::string_view value) {
    return Joined({JsonString(name), ":", value});
}

std::string Member(std::string_view name, long long value) {
    return Member(name, std::to_string(value));
}

std::string Flag(bool value) {
    return value ? "true" : "false";
}

std::string MoneyMembers(std::string_view name, Pfennig amount) {
    return Joined({Member(name, amount), ",",
                   Member(Joined({name, "Text"}), JsonString(MoneyFigure(amount)))});
}

std::string CurrencyMember(const Settings& settings) {
    if (settings.Money == Currency::DM) return "";
    return Joined({",", Member("currency", JsonString(EuroCode))});
}

// Here the number gets the longer name, in MoneyMembers the text does: a bare name is a string for
// times but an integer for money.
std::string TimeMembers(std::string_view name, std::int64_t minutes) {
    return Joined({Member(Joined({name, "Minutes"}), minutes), ",",
                   Member(name, JsonString(DurationText(minutes)))});
}

std::string TimeMembers(std::string_view name, HoursMinutes time) {
    return TimeMembers(name, std::int64_t{MinutesOf(time)});
}

}  // namespace gandelor
