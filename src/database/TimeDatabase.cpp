/*
 * Gives access to a record whose memory is the data file's exact byte image. Callers count
 * projects, slots and rates from 1; the index helpers check the numbers, throw std::out_of_range
 * and turn them into array positions. Stamps and EntryFlags both have two rows per project. List
 * lengths are not stored but found by scanning up to the first gap, so a change to one place can
 * shorten or lengthen a list.
 */
#include "database/TimeDatabase.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>

namespace gandelor {

static_assert(sizeof(TimeDatabase) == RecordSize, "the record must match the file byte for byte");
static_assert(std::is_trivially_copyable_v<TimeDatabase>,
              "the record is read and written as bytes");
// The offsets are pinned so that a moved or resized field stops the build instead of misreading
// existing files. Rates, for one, fills 32 bytes up to 58'288: 16 places of two bytes.
static_assert(offsetof(TimeDatabase, ProjectNames) == 46'080);
static_assert(offsetof(TimeDatabase, EntryFlags) == 46'736);
static_assert(offsetof(TimeDatabase, Rates) == 58'256);
static_assert(offsetof(TimeDatabase, PrinterFlag) == 58'288);

template <typename T>
T LittleEndian<T>::Get() const {
    T value = 0;
    // Goes from the highest byte down: bytes 34 12 give 0x12, then 0x1234, whatever the machine's
    // own byte order.
    for (std::size_t b = sizeof(T); b-- > 0;) value = static_cast<T>(value << 8 | Bytes[b]);
    return value;
}

template <typename T>
void LittleEndian<T>::Set(T value) {
    for (auto& byte : Bytes) {
        byte = static_cast<std::uint8_t>(value & 0xFF);
        value = static_cast<T>(value >> 8);
    }
}

// The members are defined in this source, so other sources can link only to the types instantiated
// here.
template struct LittleEndian<std::uint16_t>;
template struct LittleEndian<std::uint32_t>;

namespace {

void Require(bool inRange, const char* what) {
    if (!inRange) throw std::out_of_range(what);
}

// Row of project p's begin stamps and states; the row after it holds end stamps and rate numbers.
std::size_t FirstRow(int p, int i) {
    Require(p >= 1 && p <= ProjectCount, "project number outside 1..16");
    Require(i >= 1 && i <= SlotsUsed, "entry slot outside 1..25");
    // Project 3 has rows 4 and 5, counted from 0.
    return static_cast<std::size_t>(2 * (p - 1));
}

// Does not check its argument; the accessors pass the same slot through FirstRow, which does.
std::size_t Slot(int i) {
    return static_cast<std::size_t>(i - 1);
}

std::size_t NameIndex(int p) {
    Require(p >= 1 && p <= ProjectCount, "project number outside 1..16");
    return static_cast<std::size_t>(p - 1);
}

std::size_t RateIndex(int k) {
    Require(k >= 1 && k <= RatePlaces, "rate place outside 1..16");
    return static_cast<std::size_t>(k - 1);
}

// How many slots from 1 on, at most 25, answer yes.
template <typename SlotTest>
int LeadingSlots(SlotTest holds) {
    // Stops at the first no: for yes, yes, no, yes the count is 2.
    int count = 0;
    while (count < SlotsUsed && holds(count + 1)) ++count;
    return count;
}

bool IsEnded(EntryState state) {
    return state == EntryState::Ended || state == EntryState::Billed;
}

}  // namespace

EntryState TimeDatabase::state(int p, int i) const {
    return static_cast<EntryState>(EntryFlags[FirstRow(p, i)][Slot(i)]);
}
void TimeDatabase::setState(int p, int i, EntryState state) {
    EntryFlags[FirstRow(p, i)][Slot(i)] = static_cast<std::uint8_t>(state);
}
std::uint8_t TimeDatabase::rateNumber(int p, int i) const {
    return EntryFlags[FirstRow(p, i) + 1][Slot(i)];
}
void TimeDatabase::setRateNumber(int p, int i, std::uint8_t rate) {
    EntryFlags[FirstRow(p, i) + 1][Slot(i)] = rate;
}
PackedStamp TimeDatabase::beginStamp(int p, int i) const {
    return Stamps[FirstRow(p, i)][Slot(i)].Get();
}
void TimeDatabase::setBeginStamp(int p, int i, PackedStamp stamp) {
    Stamps[FirstRow(p, i)][Slot(i)].Set(stamp);
}
PackedStamp TimeDatabase::endStamp(int p, int i) const {
    return Stamps[FirstRow(p, i) + 1][Slot(i)].Get();
}
void TimeDatabase::setEndStamp(int p, int i, PackedStamp stamp) {
    Stamps[FirstRow(p, i) + 1][Slot(i)].Set(stamp);
}

std::string_view TimeDatabase::name(int p) const {
    const ProjectName& name = ProjectNames[NameIndex(p)];
    // The length byte may come from a file and exceed the field; the cap keeps the view inside the
    // characters.
    const std::size_t length = std::min<std::size_t>(name.Length, NameLength);
    // The view points into the record, so it must not outlive it, and a later setName shows
    // through it.
    return {reinterpret_cast<const char*>(name.Characters.data()), length};
}

void TimeDatabase::setName(int p, std::string_view text) {
    ProjectName& name = ProjectNames[NameIndex(p)];
    // Longer text is cut without notice. After a shorter name, the old characters stay behind the
    // new length.
    const std::size_t length = std::min<std::size_t>(text.size(), NameLength);
    std::copy_n(text.begin(), length, name.Characters.begin());
    name.Length = static_cast<std::uint8_t>(length);
}

void TimeDatabase::clearName(int p) {
    // Only the length is cleared. Since a zero length ends the project list, names after this one
    // drop out of projectListLength.
    ProjectNames[NameIndex(p)].Length = 0;
}

std::uint16_t TimeDatabase::rate(int k) const {
    return Rates[RateIndex(k)].Get();
}
void TimeDatabase::setRate(int k, std::uint16_t amount) {
    Rates[RateIndex(k)].Set(amount);
}

int TimeDatabase::projectListLength() const {
    int n = 0;
    while (n < ProjectCount && ProjectNames[static_cast<std::size_t>(n)].Length != 0) ++n;
    return n;
}

int TimeDatabase::rateListLength() const {
    int c = 0;
    while (c < RateListLength && rate(c + 1) != 0) ++c;
    return c;
}

int TimeDatabase::entryCount(int p) const {
    return LeadingSlots([&](int i) { return state(p, i) != EntryState::Free; });
}

// Any state but Free and Begun counts as closed. A begun slot ends the count even when closed ones
// follow it.
int TimeDatabase::closedEntryCount(int p) const {
    return LeadingSlots([&](int i) {
        const EntryState s = state(p, i);
        return s != EntryState::Free && s != EntryState::Begun;
    });
}

int TimeDatabase::openEntry(int p) const {
    const int next = closedEntryCount(p) + 1;
    // Ended, Billed, Begun gives next = 3 and so 3. With all 25 slots closed next is 26, and the
    // range test must come first because state would throw.
    return next <= SlotsUsed && state(p, next) == EntryState::Begun ? next : 0;
}

// Looks past gaps, unlike openEntry: for Free, Begun this gives 2 and openEntry 0.
int TimeDatabase::firstBegunSlot(int p) const {
    for (int i = 1; i <= SlotsUsed; ++i)
        if (state(p, i) == EntryState::Begun) return i;
    return 0;
}

int TimeDatabase::lastBillingMark(int p) const {
    // Starts from the end of the unbroken run of entries, so a mark behind a free slot is not
    // found.
    for (int i = entryCount(p); i >= 1; --i)
        if (state(p, i) == EntryState::Billed) return i;
    return 0;
}

int TimeDatabase::lastEndedBy(int p, PackedStamp moment) const {
    // Relies on end stamps that rise with the slots, as it stops at the first later one. For ends
    // at 100, 200 and 300, moment 250 gives 2; an end equal to the moment counts.
    return LeadingSlots([&](int i) { return IsEnded(state(p, i)) && endStamp(p, i) <= moment; });
}

std::span<const std::uint8_t, RecordSize> RecordBytes(const TimeDatabase& database) {
    return std::span<const std::uint8_t, RecordSize>(
        reinterpret_cast<const std::uint8_t*>(&database), RecordSize);
}

// A window on the record, not a copy: writing through it changes the record at once, past all the
// range checks above.
std::span<std::uint8_t, RecordSize> RecordBytes(TimeDatabase& database) {
    return std::span<std::uint8_t, RecordSize>(reinterpret_cast<std::uint8_t*>(&database),
                                               RecordSize);
}

}  // namespace gandelor
