#pragma once
// The fifteen lines of the main menu with the command each one stands for, in the order the
// dispatcher compares a chosen key against them.

#include <array>
#include <string_view>

#include "platform/PcKeys.h"

namespace gandelor {

inline constexpr int FirstMenuRow = 8;
inline constexpr int LastMenuRow = 22;

struct MenuEntry {
    int Row;  // screen row of the line; a finished command leaves MenuRow on it
    std::string_view Text;
    platform::PcKey Key;
    void (*Handler)();  // none: the command is not built yet and returns at once
};

extern const std::array<MenuEntry, LastMenuRow - FirstMenuRow + 1> MenuTable;

const MenuEntry& MenuEntryOnRow(int row);
// The entry for a key, or nullptr when the key is no menu command.
const MenuEntry* MenuEntryForKey(platform::PcKey key);

}  // namespace gandelor
