#include "batch/BatchStamp.h"

#include <cstdint>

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

}  // namespace

std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, const BeginStamp& begin) {
    if (const auto refusal = ProjectRefusal(database, begin.Project)) return refusal;
    const int p = begin.Project;
    const PackedStamp now = ClockStamp(platform::Now());
    // A begin that is still open is stamped anew rather than refused.
    const int slot = database.closedEntryCount(p) + 1;
    database.setBeginStamp(p, slot, now);
    database.setState(p, slot, EntryState::Begun);
    return std::nullopt;
}

std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, const EndStamp& end) {
    if (const auto refusal = ProjectRefusal(database, end.Project)) return refusal;
    const int p = end.Project;
    const PackedStamp now = ClockStamp(platform::Now());
    const int begun = database.firstBegunSlot(p);
    if (begun == 0) return NoBeginMessage;
    const int rateCount = database.rateListLength();
    if (rateCount == 0) return NoRatesMessage;
    if (end.Rate < 1 || end.Rate > rateCount) return NoSuchRateMessage;
    database.setEndStamp(p, begun, now);
    database.setState(p, begun, EntryState::Ended);
    database.setRateNumber(p, begun, static_cast<std::uint8_t>(end.Rate));
    return std::nullopt;
}

}  // namespace gandelor
