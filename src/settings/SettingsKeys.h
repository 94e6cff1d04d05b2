#pragma once
// The keys GANDELOR.toml knows, as data: each section with its keys, each key with the values it
// takes and where they go in the settings. Reading, checking and printing the file all follow
// these tables, so a new key is one entry in a table of SettingsKeys.cpp.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/Settings.h"

namespace gandelor {

// One of these words, stored as its place in the list (the order of the enum it stands for).
struct WordChoice {
    std::vector<std::string_view> Words;
};
// One of these whole numbers.
struct NumberChoice {
    std::vector<int> Numbers;
};
// A whole number from Lowest to Highest.
struct NumberRange {
    int Lowest = 0;
    int Highest = 0;
};
// Any text without control characters; what it must say is checked where it is used.
struct AnyText {};
using ValueRule = std::variant<WordChoice, NumberChoice, NumberRange, AnyText>;

// A value as the file gives it: a whole number, a text, or anything else (which no rule takes).
using FileValue = std::variant<std::monostate, std::int64_t, std::string>;

// A value as the settings keep it: a number or a word's place in its list, or a text.
using StoredValue = std::variant<int, std::string>;

// The value to store, if the rule takes the file's value.
std::optional<StoredValue> Taken(const ValueRule& rule, const FileValue& value);
// The values the rule takes, for a message: "1, 5, 6, 10, 15, 30 oder 60".
std::string AllowedText(const ValueRule& rule);
// The stored value as the file writes it: 15, "EUR", "Beispiel \"&\" Söhne".
std::string FileText(const ValueRule& rule, const StoredValue& stored);

template <typename Target>
struct KnownKey {
    std::string_view Name;
    ValueRule Rule;
    void (*Store)(Target& target, const StoredValue& value);
    std::optional<StoredValue> (*Stored)(const Target& target);  // none: the key is not set
};

struct KnownSection {
    std::string_view Name;
    std::span<const KnownKey<Settings>> Keys;
};

// The sections of fixed names, as [abrechnung]; a section without a key set is not listed.
std::span<const KnownSection> KnownSections();

// [projekt.N], one per project number 1..ProjectCount.
inline constexpr std::string_view ProjectSectionName = "projekt";
std::span<const KnownKey<ProjectSettings>> ProjectKeys();

}  // namespace gandelor
