#pragma once
// What GANDELOR.toml sets: the currency of the amounts, how durations are billed, and when a
// running entry looks forgotten. Every value starts as the programs have always worked.

#include <map>
#include <optional>

namespace gandelor {

enum class Currency { DM, EUR };

enum class RoundingMode {
    Up,      // "auf": every begun step is billed
    Down,    // "ab": only full steps are billed
    HalfUp,  // "kaufmaennisch": from half a step on, the whole step
};

struct RoundingRule {
    int StepMinutes = 1;  // 1: the exact duration
    RoundingMode Mode = RoundingMode::Up;
    bool operator==(const RoundingRule&) const = default;
};

// What [projekt.N] sets for one project; what it leaves out comes from [abrechnung].
struct ProjectSettings {
    std::optional<int> StepMinutes;
    std::optional<RoundingMode> Mode;
    bool operator==(const ProjectSettings&) const = default;
};

struct Settings {
    Currency Money = Currency::DM;
    // The byte of the euro sign in the printer's character set; without it the printer, which
    // gets code page 437, reads "EUR".
    std::optional<int> PrinterEuro;
    RoundingRule Rounding;
    std::map<int, ProjectSettings> Projects;  // by project number
    int LongRunHours = 10;                    // gandelor --status marks an entry running longer

    // The rule that bills project p's entries.
    RoundingRule RoundingFor(int project) const;
    // Whether any project's entries are billed in steps rather than to the exact minute.
    bool Rounds() const;
    bool operator==(const Settings&) const = default;
};

}  // namespace gandelor
