#pragma once
// Small record fixtures for the report tests: entries appended to a project in slot order.

#include <ostream>

#include "RecordBuilder.h"
#include "database/PackedStamp.h"
#include "database/TimeDatabase.h"
#include "report/ReportArithmetic.h"

namespace gandelor {

inline void PrintTo(const HoursMinutes& time, std::ostream* out) {
    *out << time.Hours << ":" << time.Minutes;
}

}  // namespace gandelor

namespace gandelor::test {

// Fills the first free slot of project p; returns its slot number.
inline int AddEntry(TimeDatabase& database, int p, PackedStamp begin, PackedStamp end,
                    int rateNumber, EntryState state = EntryState::Ended) {
    const int slot = database.entryCount(p) + 1;
    database.setState(p, slot, state);
    database.setBeginStamp(p, slot, begin);
    database.setEndStamp(p, slot, end);
    database.setRateNumber(p, slot, static_cast<std::uint8_t>(rateNumber));
    return slot;
}

inline int AddBegin(TimeDatabase& database, int p, PackedStamp begin) {
    return AddEntry(database, p, begin, 0, 0, EntryState::Begun);
}

}  // namespace gandelor::test
