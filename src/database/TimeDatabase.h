#pragma once
// The one record that holds all data, byte for byte as GANDELOR.DAT stores it: little-endian,
// no padding, 58,289 bytes. Callers use the 1-based accessors; none computes an offset.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "database/PackedStamp.h"

namespace gandelor {

inline constexpr int ProjectCount = 16;  // project numbers 1..16
inline constexpr int SlotsUsed = 25;     // entry slots 1..25 of every row
inline constexpr int SlotsPerRow = 360;
inline constexpr int RatePlaces = 16;
inline constexpr int RateListLength = 12;  // rate numbers 1..12
inline constexpr int NameLength = 40;

enum class EntryState : std::uint8_t { Free = 0, Begun = 1, Ended = 2, Billed = 3 };

// A little-endian integer stored as bytes, so the record has no alignment and no padding.
template <typename T>
struct LittleEndian {
    std::array<std::uint8_t, sizeof(T)> Bytes{};
    T Get() const;
    void Set(T value);
};

struct ProjectName {
    std::uint8_t Length = 0;  // 0..40 in a sound file; anything on disk
    std::array<std::uint8_t, NameLength> Characters{};
};

struct TimeDatabase {
    std::array<std::array<LittleEndian<std::uint32_t>, SlotsPerRow>, 2 * ProjectCount> Stamps{};
    std::array<ProjectName, ProjectCount> ProjectNames{};
    std::array<std::array<std::uint8_t, SlotsPerRow>, 2 * ProjectCount> EntryFlags{};
    std::array<LittleEndian<std::uint16_t>, RatePlaces> Rates{};
    std::uint8_t PrinterFlag = 0;

    // Project p in 1..16, slot i in 1..25, rate place k in 1..16. Out of range is a
    // programming error and throws std::out_of_range.
    EntryState state(int p, int i) const;
    void setState(int p, int i, EntryState state);
    std::uint8_t rateNumber(int p, int i) const;
    void setRateNumber(int p, int i, std::uint8_t rate);
    PackedStamp beginStamp(int p, int i) const;
    void setBeginStamp(int p, int i, PackedStamp stamp);
    PackedStamp endStamp(int p, int i) const;
    void setEndStamp(int p, int i, PackedStamp stamp);

    std::string_view name(int p) const;          // the stored length, cut to 40
    void setName(int p, std::string_view text);  // cut to 40
    void clearName(int p);                       // length 0, characters kept

    std::uint16_t rate(int k) const;
    void setRate(int k, std::uint16_t amount);

    // The project list: the run of non-empty names from name 1 (0..16).
    int projectListLength() const;
    // The rate list: the run of non-zero rates from place 1, at most 12.
    int rateListLength() const;

    // Facts about project p's entries, each a slot 1..25 or a count; 0 when there is none. A
    // state byte outside 0..3 is an entry, closed, but neither ended nor billed.
    //
    // The entries: slots from 1 up to the first free one, 25 when none is free. The latest
    // entry is the one in the last of them.
    int entryCount(int p) const;
    // The closed entries: slots from 1 up to the first free or begun one, 25 when there is none.
    // A begin goes into the slot after them.
    int closedEntryCount(int p) const;
    // The begun slot right after the closed entries: the project's open entry.
    int openEntry(int p) const;
    // The first begun slot among all 25, even behind a free one: the entry that an end closes.
    // In a sound record it is the open entry.
    int firstBegunSlot(int p) const;
    // The last billed slot among the entries.
    int lastBillingMark(int p) const;
    // The last slot of the run of ended or billed entries from slot 1 whose end is not after
    // the moment: where a billing mark up to that moment goes.
    int lastEndedBy(int p, PackedStamp moment) const;
};

inline constexpr std::size_t RecordSize = 58'289;

// The record as the bytes of the file.
std::span<const std::uint8_t, RecordSize> RecordBytes(const TimeDatabase& database);
std::span<std::uint8_t, RecordSize> RecordBytes(TimeDatabase& database);

}  // namespace gandelor
