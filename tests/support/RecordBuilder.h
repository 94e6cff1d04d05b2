#pragma once
// Readable records for fixtures, e.g. project 2 with one ended and one open entry:
//   RecordBuilder().Projects(2).Rates({80, 95})
//       .Ended(2, "3.3.1996 8:00", "12:15", 1).Begun(2, "4.3.1996 9:00").Build()

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "database/TimeDatabase.h"

namespace gandelor::test {

// "d.m.yyyy h:mm" or "d.m.yyyy h:mm:ss", packed.
PackedStamp Stamp(std::string_view moment);

class RecordBuilder {
  public:
    RecordBuilder();  // an empty record as GANDELOR creates it: all 0, printer flag 1

    RecordBuilder& Project(int p, std::string_view cp437Name);
    RecordBuilder& Projects(int count);  // "Projekt 1" .. "Projekt <count>"
    RecordBuilder& Rates(std::initializer_list<std::uint16_t> amounts);  // from place 1

    // Each entry takes the project's next slot. An end without a date ("12:15") is on the day of
    // the begin.
    RecordBuilder& Begun(int p, std::string_view begin);
    RecordBuilder& Ended(int p, std::string_view begin, std::string_view end, int rate);
    // Ended, with a billing mark after it.
    RecordBuilder& Billed(int p, std::string_view begin, std::string_view end, int rate);
    // Ended entries in every slot that is still free.
    RecordBuilder& Full(int p);

    const TimeDatabase& Build() const { return record_; }

  private:
    RecordBuilder& Entry(int p, EntryState state, std::string_view begin, std::string_view end,
                         int rate);

    TimeDatabase record_{};
};

}  // namespace gandelor::test
