/*
 * Fills a record for tests, one chained call at a time. Begun, Ended and Billed all go through
 * Entry, which takes the slot after the entries already there, so the order of the calls is the
 * order of the slots.
 */
#include "RecordBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace gandelor::test {

PackedStamp Stamp(std::string_view moment) {
    StampParts parts;
    const std::string text(moment);
    // sscanf returns the number of fields it read: "3.3.1996 8:00" gives 5, and Second keeps its
    // starting value. With fewer than 5 the test fails but still runs on.
    const int fields = std::sscanf(text.c_str(), "%d.%d.%d %d:%d:%d", &parts.Day, &parts.Month,
                                   &parts.Year, &parts.Hour, &parts.Minute, &parts.Second);
    if (fields < 5) ADD_FAILURE() << "not a moment: " << moment;
    return PackStamp(parts);
}

RecordBuilder::RecordBuilder() {
    record_.PrinterFlag = 1;
}

RecordBuilder& RecordBuilder::Project(int p, std::string_view cp437Name) {
    record_.setName(p, cp437Name);
    return *this;
}

RecordBuilder& RecordBuilder::Projects(int count) {
    for (int p = 1; p <= count; ++p) Project(p, "Projekt " + std::to_string(p));
    return *this;
}

RecordBuilder& RecordBuilder::Rates(std::initializer_list<std::uint16_t> amounts) {
    int k = 0;
    // k goes up before its use, so {80, 95} sets place 1 to 80 and place 2 to 95.
    for (const std::uint16_t amount : amounts) record_.setRate(++k, amount);
    return *this;
}

RecordBuilder& RecordBuilder::Begun(int p, std::string_view begin) {
    return Entry(p, EntryState::Begun, begin, {}, 0);
}

RecordBuilder& RecordBuilder::Ended(int p, std::string_view begin, std::string_view end, int rate) {
    return Entry(p, EntryState::Ended, begin, end, rate);
}

RecordBuilder& RecordBuilder::Billed(int p, std::string_view begin, std::string_view end,
                                     int rate) {
    return Entry(p, EntryState::Billed, begin, end, rate);
}

// Each Ended raises the entry count, which ends the loop; entries already there stay as they are.
RecordBuilder& RecordBuilder::Full(int p) {
    while (record_.entryCount(p) < SlotsUsed) Ended(p, "1.2.1996 8:00", "9:00", 1);
    return *this;
}

RecordBuilder& RecordBuilder::Entry(int p, EntryState state, std::string_view begin,
                                    std::string_view end, int rate) {
    const int slot = record_.entryCount(p) + 1;
    record_.setState(p, slot, state);
    record_.setBeginStamp(p, slot, Stamp(begin));
    // A begun entry has no end yet, so its end stamp and rate number are not written.
    if (state == EntryState::Begun) return *this;
    const bool sameDay = end.find('.') == std::string_view::npos;
    // Keeps the begin's date with its space: "3.3.1996 8:00" and "12:15" give "3.3.1996 12:15".
    const std::string endMoment(sameDay ? std::string(begin.substr(0, begin.find(' ') + 1)) +
                                              std::string(end)
                                        : std::string(end));
    record_.setEndStamp(p, slot, Stamp(endMoment));
    record_.setRateNumber(p, slot, static_cast<std::uint8_t>(rate));
    return *this;
}

}  // namespace gandelor::test
