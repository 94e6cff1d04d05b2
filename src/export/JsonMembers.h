#pragma once
// The pieces the JSON documents are made of: members, arrays, and the figures that carry both
// a number and the text the report shows.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "report/ReportArithmetic.h"
#include "settings/Settings.h"

namespace gandelor {

// "name":value, the value already JSON.
std::string Member(std::string_view name, std::string_view value);
std::string Member(std::string_view name, long long value);

std::string Flag(bool value);

// Pfennig as "name" and its text as "nameText": "wage":10500,"wageText":"105.00".
std::string MoneyMembers(std::string_view name, Pfennig amount);

// ,"currency":"EUR" to follow a member when the amounts are in euro; nothing for DM, whose
// amounts have gone without an ISO code.
std::string CurrencyMember(const Settings& settings);

// Minutes as "nameMinutes" and H:MM as "name": "durationMinutes":125,"duration":"2:05".
std::string TimeMembers(std::string_view name, std::int64_t minutes);
std::string TimeMembers(std::string_view name, HoursMinutes time);

// The items as a JSON array, each on a line of its own after the indent.
template <typename Item, typename Write>
std::string Array(std::span<const Item> items, std::string_view indent, Write write) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += indent;
        out += write(items[i]);
    }
    return out + "]";
}

}  // namespace gandelor
