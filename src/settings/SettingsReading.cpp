/*
 * Turns the text of a settings file into Settings by parsing it as TOML and matching its sections
 * and keys against the known tables. Text that does not parse is reported at once. Otherwise
 * faults are collected while the whole document is walked, and one on the lowest line is thrown,
 * so settings are returned only when no fault was found.
 */
#include "settings/SettingsReading.h"

#include <toml++/toml.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "database/TimeDatabase.h"
#include "settings/SettingsError.h"
#include "settings/SettingsKeys.h"

namespace gandelor {

namespace {

// Kept in parts, not as a finished message, because the lines are still to be compared before one
// fault is chosen.
struct Fault {
    int Line = 0;
    std::string Subject;  // the key or the section, as the message names it
    std::string Text;
};
using Faults = std::vector<Fault>;

// A name from the file for a message in code page 437: a character beyond ASCII, or one that
// would steer the terminal, shows as '?'.
std::string Printable(std::string_view utf8) {
    std::string shown;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xC0) continue;  // the rest of a character already shown
        shown.push_back(byte < 0x20 || byte >= 0x7F ? '?' : c);
    }
    return shown;
}

// What a line that is no TOML starts with: its section header or its key, if any.
std::string SubjectOfLine(std::string_view text, int line) {
    // If the text ends before the wanted line, it is left empty and so is the subject, which
    // SettingsFault then omits.
    for (int at = 1; at < line && !text.empty(); ++at) {
        const std::size_t end = text.find('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    text = text.substr(0, text.find('\n'));
    const auto trimmed = [](std::string_view part) {
        // The carriage return counts as blank because lines ending in CRLF still carry it after
        // the split at '\n'.
        const std::size_t begin = part.find_first_not_of(" \t\r");
        if (begin == std::string_view::npos) return std::string_view{};
        return part.substr(begin, part.find_last_not_of(" \t\r") - begin + 1);
    };
    text = trimmed(text);
    constexpr std::size_t Longest = 40;
    // "[projekt.3" without its bracket gives the whole line, and "runden = = 5" gives "runden".
    if (text.starts_with('['))
        text = text.substr(
            0, text.find(']') == std::string_view::npos ? text.size() : text.find(']') + 1);
    else if (const std::size_t equals = text.find('='); equals != std::string_view::npos)
        text = trimmed(text.substr(0, equals));
    else
        return {};
    // The limit counts bytes of UTF-8. A character cut apart there still shows as one '?', since
    // its first byte is the one that counts.
    return Printable(text.substr(0, Longest));
}

int LineOf(const toml::key& key) {
    return static_cast<int>(key.source().begin.line);
}

FileValue ValueOf(const toml::node& node) {
    // Floats, booleans, dates, arrays and tables all end up as monostate, so 15.0 does not pass
    // for 15.
    if (const auto* number = node.as_integer()) return number->get();
    if (const auto* text = node.as_string()) return text->get();
    return std::monostate{};
}

std::optional<int> ProjectNumber(std::string_view name) {
    // Refusing a leading zero keeps "7" and "07" from both naming project 7, and rules out 0 as
    // well. What remains is one or two digits, which stoi can always convert.
    if (name.empty() || name.size() > 2 || name.front() == '0' ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int number = std::stoi(std::string(name));
    if (number > ProjectCount) return std::nullopt;
    return number;
}

// The key or section of that name in a table of them; none when the table has no such name.
template <typename Known>
const Known* Named(std::span<const Known> known, std::string_view name) {
    const auto found = std::find_if(known.begin(), known.end(),
                                    [name](const Known& item) { return item.Name == name; });
    // The pointer leads into the table behind the span, so it stays valid after the return.
    return found == known.end() ? nullptr : &*found;
}

template <typename Target>
void ReadKeys(const toml::table& table, std::span<const KnownKey<Target>> keys,
              const std::string& section, Target& target, Faults& faults) {
    // A fault does not end the loop, because one on an earlier line may still turn up under a
    // later name.
    for (auto&& [key, node] : table) {
        const std::string subject = section + "." + Printable(key.str());
        const KnownKey<Target>* known = Named(keys, key.str());
        if (!known) {
            faults.push_back({LineOf(key), subject, "unbekannter Schl\x81ssel"});
        } else if (const std::optional<int> value = Taken(known->Rule, ValueOf(node))) {
            known->Store(target, *value);
        } else {
            faults.push_back(
                {LineOf(key), subject, std::string("erlaubt sind ") + AllowedText(known->Rule)});
        }
    }
}

// A name at a place that takes sections only. `hint` tells which names are known.
void SectionFault(const toml::key& key, const toml::node& node, const std::string& name, bool known,
                  std::string_view hint, Faults& faults) {
    // Callers pass `known` as true only when the node is no table, so this case means a known
    // section name that was given a plain value.
    if (known)
        faults.push_back({LineOf(key), name, "erlaubt ist nur ein Abschnitt [" + name + "]"});
    else if (node.is_table())
        faults.push_back(
            {LineOf(key), "[" + name + "]", std::string("unbekannter Abschnitt").append(hint)});
    else
        faults.push_back({LineOf(key), name, "unbekannter Schl\x81ssel"});
}

void ReadProjects(const toml::key& key, const toml::node& node, Settings& settings,
                  Faults& faults) {
    const std::string hint =
        std::string(", Projektnummern gehen von 1 bis ") + std::to_string(ProjectCount);
    const toml::table* projects = node.as_table();
    // With `projekt = 5` there is no table to walk, and the name is told as an unknown key.
    if (!projects)
        return SectionFault(key, node, std::string(ProjectSectionName), false, hint, faults);
    for (auto&& [number, section] : *projects) {
        const std::string name = std::string(ProjectSectionName) + "." + Printable(number.str());
        const std::optional<int> project = ProjectNumber(number.str());
        // Under a bare [projekt], a line `runden = 5` arrives here as the name "projekt.runden",
        // which is no project number, and becomes an unknown key.
        if (!project || !section.is_table()) {
            SectionFault(number, section, name, project.has_value(), hint, faults);
            continue;
        }
        // Each project starts from a fresh object, so keys its section leaves out stay unset. An
        // empty section still makes an entry in the map.
        ProjectSettings own;
        ReadKeys(*section.as_table(), ProjectKeys(), name, own, faults);
        settings.Projects[*project] = own;
    }
}

}  // namespace

Settings SettingsOfText(std::string_view text, const std::filesystem::path& file) {
    toml::table root;
    try {
        root = toml::parse(text, std::string_view(file.string()));
    } catch (const toml::parse_error& failure) {
        // Without a parsed tree there are no other faults to compare, so this one is thrown
        // directly.
        const int line = static_cast<int>(failure.source().begin.line);
        throw SettingsFault(file, line, SubjectOfLine(text, line),
                            std::string("kein g\x81ltiges TOML (Spalte ") +
                                std::to_string(failure.source().begin.column) + ")");
    }
    Settings settings;
    Faults faults;
    for (auto&& [key, node] : root) {
        const std::string name = Printable(key.str());
        // This name is handled before the lookup because KnownSections does not list it and it
        // would be refused as unknown.
        if (key.str() == ProjectSectionName) {
            ReadProjects(key, node, settings, faults);
            continue;
        }
        const KnownSection* section = Named(KnownSections(), key.str());
        if (!section || !node.is_table())
            SectionFault(key, node, name, section != nullptr, "", faults);
        else
            ReadKeys(*node.as_table(), section->Keys, name, settings, faults);
    }
    // The table keeps its keys in order of their names: the fault met first in the file is told.
    if (!faults.empty()) {
        // Among faults on the same line, min_element picks the one collected first.
        const Fault& first =
            *std::min_element(faults.begin(), faults.end(),
                              [](const Fault& a, const Fault& b) { return a.Line < b.Line; });
        throw SettingsFault(file, first.Line, first.Subject, first.Text);
    }
    return settings;
}

}  // namespace gandelor
