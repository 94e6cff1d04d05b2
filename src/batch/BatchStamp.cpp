#include "batch/BatchStamp.h"

#include <cstdint>

#include "batch/BatchMessages.h"
#include "database/ClockStamp.h"
#include "database/NumberFromText.h"
#include "platform/Platform.h"

namespace gandelor {

std::optional<std::string_view> CarryOutStamp(TimeDatabase& database, BatchCommand command,
                                              std::span<const std::string_view> parameters) {
    const bool begin = command == BatchCommand::Begin;
    if (parameters.size() > 3 || (begin && parameters.size() == 3)) return TooManyParametersMessage;
    if (parameters.size() == 1) return ProjectParameterMissingMessage;

    const std::optional<std::int32_t> project = NumberFromText(parameters[1]);
    if (!project) return ProjectNotNumericMessage;
    std::optional<std::int32_t> rate = 1;
    if (parameters.size() == 3) rate = NumberFromText(parameters[2]);
    if (!rate) return RateNotNumericMessage;

    if (*project < 1 || *project > database.projectListLength()) return NoSuchProjectMessage;
    const int p = *project;
    const int closed = database.closedEntryCount(p);
    if (closed == SlotsUsed) return ProjectFullMessage;
    const PackedStamp now = ClockStamp(platform::Now());

    if (begin) {
        // A begin that is still open is stamped anew rather than refused.
        const int slot = closed + 1;
        database.setBeginStamp(p, slot, now);
        database.setState(p, slot, EntryState::Begun);
        return std::nullopt;
    }

    const int begun = database.firstBegunSlot(p);
    if (begun == 0) return NoBeginMessage;
    const int rateCount = database.rateListLength();
    if (rateCount == 0) return NoRatesMessage;
    if (*rate < 1 || *rate > rateCount) return NoSuchRateMessage;
    database.setEndStamp(p, begun, now);
    database.setState(p, begun, EntryState::Ended);
    database.setRateNumber(p, begun, static_cast<std::uint8_t>(*rate));
    return std::nullopt;
}

}  // namespace gandelor
