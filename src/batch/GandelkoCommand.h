#pragma once
// What one run of GANDELKO does, as its command line asks it. Only the first character of the
// command counts, in either case: b, B, begin, Beginn.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace gandelor {

struct UsageScreen {};  // no parameters: how to call it; the data file is not opened

struct CalendarDay {
    int Year;
    int Month;
    int Day;
};

// A moment given on the command line instead of the clock, to the minute: a stamp forgotten.
struct LateMoment {
    std::optional<CalendarDay> Day;  // the day of the run where none is given
    int Hour;
    int Minute;
};

struct BeginStamp {  // B PROJEKT [ZEIT]
    std::int32_t Project;
    std::optional<LateMoment> At = std::nullopt;  // the clock where none is given
};

struct EndStamp {  // E PROJEKT [SATZ] [ZEIT]
    std::int32_t Project;
    std::int32_t Rate;  // 1 where none is given
    std::optional<LateMoment> At = std::nullopt;
};

struct HiddenBatchMessage {};  // I, with any parameters

struct ZeroLine {};  // K, with any parameters: a 0 on a line of its own

// Parameters refused before the record is known (a BatchMessages.h message). Told only once the
// data file has been read, so that a missing or held file is told first, as for every command.
struct RefusedParameters {
    std::string_view Message;
};

using GandelkoCommand = std::variant<UsageScreen, BeginStamp, EndStamp, HiddenBatchMessage,
                                     ZeroLine, RefusedParameters>;

}  // namespace gandelor
