/*
 * Moves names and rates between plain lists and the program's record for the master data tests,
 * and builds their numbered sample lists. List index 0 is place 1 of the record, and reading back
 * drops the empty places at the end, so a short list compares equal to what was stored.
 */
#include "MasterDataFixture.h"

#include <cstdint>

namespace gandelor::test {

void MasterDataTest::SetUp() {
    VirtualMachineTest::SetUp();
    // Comes after the base's set-up so that Held is the back end in force while the commands run.
    platform::InstallBackend(Held);
}

void MasterDataTest::Store(const NameList& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        Program.Database.setName(static_cast<int>(i) + 1, names[i]);
}

NameList MasterDataTest::StoredNames() {
    NameList names;
    for (int p = 1; p <= ProjectCount; ++p) names.emplace_back(Program.Database.name(p));
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
}

void MasterDataTest::Store(const RateList& amounts) {
    for (std::size_t i = 0; i < amounts.size(); ++i)
        Program.Database.setRate(static_cast<int>(i) + 1, static_cast<std::uint16_t>(amounts[i]));
}

// Amounts are kept as 16 unsigned bits and read as signed: a stored 65531 comes back as -5. A 0
// between other amounts stays in the list.
RateList MasterDataTest::StoredRates() {
    RateList amounts;
    for (int k = 1; k <= RatePlaces; ++k)
        amounts.push_back(static_cast<std::int16_t>(Program.Database.rate(k)));
    while (!amounts.empty() && amounts.back() == 0) amounts.pop_back();
    return amounts;
}

bool MasterDataTest::HeldMessage(int column, int row, const std::string& text) const {
    return Held.Held(column, row, text, static_cast<int>(ColourSet::Blue),
                     static_cast<int>(ColourSet::Yellow));
}

NameList Names(int count) {
    NameList names;
    for (int p = 1; p <= count; ++p) names.push_back(std::string("P").append(std::to_string(p)));
    return names;
}

RateList Amounts(int count) {
    RateList amounts;
    for (int k = 1; k <= count; ++k) amounts.push_back(10 * k);
    return amounts;
}

}  // namespace gandelor::test
