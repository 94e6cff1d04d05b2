#include "RandomRecord.h"

#include <string>

namespace gandelor::test {

namespace {

int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(std::mt19937& random, double probability) {
    return std::bernoulli_distribution(probability)(random);
}

std::string RandomName(std::mt19937& random) {
    static const std::string letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        " .-/&\x84\x94\x81\x8E\x99\x9A\xE1";
    std::string name(static_cast<std::size_t>(Between(random, 1, NameLength)), ' ');
    for (char& c : name)
        c = letters[static_cast<std::size_t>(
            Between(random, 0, static_cast<int>(letters.size()) - 1))];
    return name;
}

std::uint16_t RandomAmount(std::mt19937& random) {
    return static_cast<std::uint16_t>(Chance(random, 0.9) ? Between(random, 1, 250)
                                                          : Between(random, 1, 0xFFFF));
}

// A moment counted in minutes on a calendar of 28-day months, which keeps the order of moments
// and gives only valid dates.
PackedStamp StampAt(std::int64_t minute) {
    constexpr int DaysPerYear = 12 * 28;
    const auto day = static_cast<int>(minute / 1440);
    return PackStamp({.Year = 1980 + day / DaysPerYear,
                      .Month = 1 + day % DaysPerYear / 28,
                      .Day = 1 + day % 28,
                      .Hour = static_cast<int>(minute % 1440 / 60),
                      .Minute = static_cast<int>(minute % 60)});
}

// Entries in slot order, each later than the one before, from some day in 1980..2043.
void FillEntries(TimeDatabase& record, std::mt19937& random, int p, int rates) {
    const int entries =
        Chance(random, 0.15) ? Between(random, 23, SlotsUsed) : Between(random, 0, 8);
    std::int64_t minute = Between(random, 0, 62 * 12 * 28) * 1440LL;
    for (int slot = 1; slot <= entries; ++slot) {
        minute += Between(random, 1, 3000);
        record.setBeginStamp(p, slot, StampAt(minute));
        const bool open = slot == entries && Chance(random, 0.3);
        record.setState(p, slot,
                        open                   ? EntryState::Begun
                        : Chance(random, 0.15) ? EntryState::Billed
                                               : EntryState::Ended);
        if (open) continue;
        minute += Between(random, 0, 900);
        record.setEndStamp(p, slot, StampAt(minute));
        record.setRateNumber(p, slot,
                             static_cast<std::uint8_t>(Between(random, 1, std::max(rates, 1))));
    }
    // What taking entries back leaves: old stamps and rate numbers behind the list.
    for (int slot = entries + 1; slot <= SlotsUsed && Chance(random, 0.5); ++slot) {
        record.setBeginStamp(p, slot, static_cast<PackedStamp>(random()));
        record.setEndStamp(p, slot, static_cast<PackedStamp>(random()));
        record.setRateNumber(p, slot, static_cast<std::uint8_t>(random()));
    }
}

}  // namespace

TimeDatabase RandomRecord(std::mt19937& random) {
    TimeDatabase record{};
    record.PrinterFlag = Chance(random, 0.9) ? 1 : static_cast<std::uint8_t>(Between(random, 0, 9));
    const int projects = Between(random, 0, ProjectCount);
    for (int p = 1; p <= ProjectCount; ++p) {
        record.setName(p, RandomName(random));
        if (p > projects) record.clearName(p);  // a removed name keeps its characters
    }
    const int rates = Between(random, 0, RateListLength);
    for (int k = 1; k <= rates; ++k) record.setRate(k, RandomAmount(random));
    // Amounts behind an emptied place stay in the record.
    for (int k = rates + 2; k <= RateListLength && Chance(random, 0.3); ++k)
        record.setRate(k, RandomAmount(random));
    for (int p = 1; p <= ProjectCount; ++p) FillEntries(record, random, p, rates);
    // Bytes beyond the slots in use, which no command may touch.
    for (auto& row : record.EntryFlags)
        for (std::size_t slot = SlotsUsed; slot < row.size(); slot += 37)
            row[slot] = static_cast<std::uint8_t>(random());
    record.Rates[RatePlaces - 1].Set(static_cast<std::uint16_t>(random()));
    return record;
}

}  // namespace gandelor::test
