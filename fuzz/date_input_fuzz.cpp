// F7 on a fixed record with arbitrary key streams: the first byte picks the project, the rest is
// typed at the date prompt (and whatever follows it). However the date is typed, at most one
// state changes, from ended to billed, at the end of a run of ended entries; nothing else does.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "billing/BillingMarks.h"
#include "database/TimeDatabase.h"
#include "platform/VirtualBackend.h"
#include "state/ProgramState.h"

namespace {

using namespace gandelor;

PackedStamp At(int year, int month, int day, int hour, int minute) {
    return PackStamp({.Year = year, .Month = month, .Day = day, .Hour = hour, .Minute = minute});
}

void AddEntry(TimeDatabase& record, int p, int slot, EntryState state, PackedStamp begin,
              PackedStamp end) {
    record.setState(p, slot, state);
    record.setBeginStamp(p, slot, begin);
    record.setEndStamp(p, slot, end);
    record.setRateNumber(p, slot, 1);
}

// Project 1: entries around the turn of a year, one billed, one after 2043 and an open begin.
// Project 2: ended entries only, the last in the highest year a stamp holds. Project 3: none.
TimeDatabase Fixture() {
    TimeDatabase record{};
    record.PrinterFlag = 1;
    record.setName(1, "Umbau");
    record.setName(2, "Messe");
    record.setName(3, "Leer");
    record.setRate(1, 80);
    AddEntry(record, 1, 1, EntryState::Ended, At(1996, 12, 31, 8, 0), At(1996, 12, 31, 23, 59));
    AddEntry(record, 1, 2, EntryState::Billed, At(1997, 1, 1, 0, 0), At(1997, 1, 1, 0, 30));
    AddEntry(record, 1, 3, EntryState::Ended, At(1997, 2, 28, 9, 0), At(1997, 3, 1, 1, 0));
    AddEntry(record, 1, 4, EntryState::Ended, At(2044, 1, 1, 9, 0), At(2044, 1, 1, 10, 0));
    record.setState(1, 5, EntryState::Begun);
    record.setBeginStamp(1, 5, At(2044, 1, 2, 9, 0));
    for (int slot = 1; slot <= SlotsUsed; ++slot)
        AddEntry(record, 2, slot, EntryState::Ended, At(1980 + 5 * slot, 1, 1, 8, 0),
                 At(1980 + 5 * slot, 1, 1, 9, 0));
    AddEntry(record, 2, SlotsUsed, EntryState::Ended, At(2107, 12, 31, 8, 0),
             At(2107, 12, 31, 23, 59));
    return record;
}

// The only change F7 may make: one state of the chosen project from ended to billed, on an
// entry that every entry before it has ended.
bool OnlyAMarkWasSet(const TimeDatabase& before, const TimeDatabase& after, int project) {
    TimeDatabase unmarked = after;
    int marks = 0;
    for (int slot = 1; slot <= SlotsUsed; ++slot) {
        if (before.state(project, slot) == after.state(project, slot)) continue;
        if (before.state(project, slot) != EntryState::Ended ||
            after.state(project, slot) != EntryState::Billed)
            return false;
        for (int earlier = 1; earlier < slot; ++earlier)
            if (before.state(project, earlier) != EntryState::Ended &&
                before.state(project, earlier) != EntryState::Billed)
                return false;
        unmarked.setState(project, slot, EntryState::Ended);
        ++marks;
    }
    const auto expected = RecordBytes(before);
    const auto actual = RecordBytes(unmarked);
    return marks <= 1 && std::equal(expected.begin(), expected.end(), actual.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const TimeDatabase fixture = Fixture();
    const int project = 1 + data[0] % 3;

    ResetProgramState();
    Program.Database = fixture;
    platform::VirtualBackend machine;
    platform::InstallBackend(machine);
    for (int down = 1; down < project; ++down) machine.TypeKey(platform::Keys::Down);
    machine.TypeKeys("\r");
    machine.TypeKeys(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    try {
        SetBillingMark();
    } catch (const platform::ScriptExhausted&) {
        // The keys ended before the date was taken.
    }
    platform::UninstallBackend();
    if (!OnlyAMarkWasSet(fixture, Program.Database, project)) std::abort();
    return 0;
}
