#pragma once
// What the four master data commands share: their loop of passes, each of which rebuilds the
// screen, and the checks of typed numbers with their messages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gandelor {

// The one-character text that leads back to the menu where a name or an amount is asked for.
inline constexpr std::string_view BackToMenuText = "0";
inline constexpr std::string_view RemoveLastHint =
    "RETURN ohne Eingabe = Letzten Eintrag l\x94schen.";

// The lists start in row 3; prompts and messages stand relative to the row below the last line.
constexpr int ListRow(int place) {
    return 2 + place;
}
constexpr int RowBelowList(int listed) {
    return ListRow(listed + 1);
}

enum class Pass { Again, BackToMenu };

// Runs passes until one leads back to the menu.
void RunPasses(Pass (*onePass)());

// An input error or a refused action: Yellow on Blue at (column, row), with the beep, held
// 1,500 ms.
void Refuse(int column, int row, std::string_view message);

// What F3 and F5 make of the typed text: "0" leads back to the menu; nothing typed takes back
// the last entry, or leads back when the list is empty; anything else is a new last entry.
enum class Appending { BackToMenu, RemoveLast, Append };
Appending AppendingAnswer(std::string_view typed, int listed);

// A place of a list as the user chose it: its number, and the text typed for it.
struct ListPlace {
    int Number = 0;
    std::string Typed;
};

// Asks in White, with a two-character field at (column, belowList + 2), for a place 1..listed,
// until one is given; refusals are shown at (column, belowList + 4) and then blanked. Nothing
// when the user typed nothing.
std::optional<ListPlace> AskListPlace(int column, int belowList, int listed,
                                      std::string_view prompt);

// The rate amount that the typed text gives, or nothing when it is no number or lies outside
// 0..9999 (a negative amount would be read back as a wage of 65,531 DM and more); the refusal
// is shown at (column, row).
std::optional<std::uint16_t> RateAmount(std::string_view typed, int column, int row);

}  // namespace gandelor
