#include "batch/BatchStamp.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "batch/BatchMessages.h"
#include "database/PackedStamp.h"
#include "platform/Platform.h"

namespace gandelor {

namespace {

// The refusal of any stamp on the project, if it is refused.
std::optional<std::string_view> ProjectRefusal(const TimeDatabase& database, std::int32_t project) {
    if (project < 1 || project > database.projectListLength()) return NoSuchProjectMessage;
    if (database.closedEntryCount(project) == SlotsUsed) return ProjectFullMessage;
    return std::nullopt;
}

// The stamp of a late moment, on the day of the run where it names none. A stamp keeps even
// seconds, so a late one has 0.
PackedStamp LateStamp(const LateMoment& at, const platform::DateTime& now) {
    const CalendarDay day = at.Day.value_or(CalendarDay{now.Year, now.Month, now.Day});
    return PackStamp({.Year = day.Year,
                      .Month = day.Month,
                      .Day = day.Day,
                      .Hour = at.Hour,
                      .Minute = at.Minute});
}

// The latest stamp of the project's closed entries: an open entry's begin may be stamped anew
// anywhere after it.
PackedStamp LastClosedStamp(const TimeDatabase& database, int p) {
    PackedStamp last = 0;
    for (int slot = 1; slot <= database.closedEntryCount(p); ++slot)
        last = std::max({last, database.beginStamp(p, slot), database.endStamp(p, slot)});
    return last;
}

// The earliest stamp a late moment may have, and the refusal of one before it.
struct EarliestStamp {
    PackedStamp Stamp;
    std::string_view Refusal;
};

// What to stamp: the clock, or the late moment unless it lies ahead of the clock, inside the
// project's billed entries (up to the end of the last of them) or before the earliest stamp.
std::variant<PackedStamp, std::string_view> MomentToStamp(const TimeDatabase& database, int p,
                                                          const std::optional<LateMoment>& at,
                                                          const EarliestStamp& earliest) {
    const platform::DateTime clock = platform::Now();
    const PackedStamp now = ClockStamp(clock);
    if (!at) return now;
    const PackedStamp moment = LateStamp(*at, clock);
    if (moment > now) return FutureMomentMessage;
    const int billed = database.lastBillingMark(p);
    if (billed != 0 && moment <= database.endStamp(p, billed)) return BilledMomentMessage;
    if (moment < earliest.Stamp) return earliest.Refusal;
    return moment;
}

}  // namespace

std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, const BeginStamp& begin) {
    if (const auto refusal = ProjectRefusal(database, begin.Project)) return refusal;
    const int p = begin.Project;
    const auto moment = MomentToStamp(database, p, begin.At,
                                      {LastClosedStamp(database, p), BeginBeforeLastStampMessage});
    if (const auto* refusal = std::get_if<std::string_view>(&moment)) return *refusal;
    // A begin that is still open is stamped anew rather than refused.
    const int slot = database.closedEntryCount(p) + 1;
    database.setBeginStamp(p, slot, std::get<PackedStamp>(moment));
    database.setState(p, slot, EntryState::Begun);
    return std::nullopt;
}

std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, const EndStamp& end) {
    if (const auto refusal = ProjectRefusal(database, end.Project)) return refusal;
    const int p = end.Project;
    const int begun = database.firstBegunSlot(p);
    if (begun == 0) return NoBeginMessage;
    const int rateCount = database.rateListLength();
    if (rateCount == 0) return NoRatesMessage;
    if (end.Rate < 1 || end.Rate > rateCount) return NoSuchRateMessage;
    const auto moment =
        MomentToStamp(database, p, end.At, {database.beginStamp(p, begun), EndBeforeBeginMessage});
    if (const auto* refusal = std::get_if<std::string_view>(&moment)) return *refusal;
    database.setEndStamp(p, begun, std::get<PackedStamp>(moment));
    database.setState(p, begun, EntryState::Ended);
    database.setRateNumber(p, begun, static_cast<std::uint8_t>(end.Rate));
    return std::nullopt;
}

}  // namespace gandelor
