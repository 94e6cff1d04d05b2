#include "masterdata/MasterDataInput.h"

#include "database/NumberFromText.h"
#include "screen/Colours.h"
#include "screen/LineInput.h"
#include "screen/Messages.h"
#include "screen/Window.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

constexpr int HighestAmount = 9999;

// Checks a typed text for a whole number in lowest..highest, and shows why it is refused.
std::optional<int> NumberInRange(std::string_view typed, int lowest, int highest, int column,
                                 int row) {
    const std::optional<std::int32_t> number = NumberFromText(typed);
    if (!number) {
        Refuse(column, row, " Numerische Eingabe erforderlich ! ");
        return std::nullopt;
    }
    if (*number < lowest || *number > highest) {
        Refuse(column, row,
               " Nur Eingaben " + std::to_string(lowest) + " bis " + std::to_string(highest) +
                   " erlaubt ! ");
        return std::nullopt;
    }
    return *number;
}

}  // namespace

void Refuse(int column, int row, std::string_view message) {
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, column, row, message, 1500, Beep::Yes);
}

void RunPasses(Pass (*onePass)()) {
    // The menu took the file's state for the first pass; each further one lists what the file
    // holds then, as another GANDELOR may add to it meanwhile.
    while (onePass() == Pass::Again) TakeCurrentRecord();
}

Appending AppendingAnswer(std::string_view typed, int listed) {
    if (typed == BackToMenuText) return Appending::BackToMenu;
    if (typed.empty()) return listed == 0 ? Appending::BackToMenu : Appending::RemoveLast;
    return Appending::Append;
}

std::optional<ListPlace> AskListPlace(int column, int belowList, int listed,
                                      std::string_view prompt) {
    const int messageRow = belowList + 4;
    for (;;) {
        SetTextColour(ColourSet::White);
        std::string typed = LineInput(column, belowList + 2, 2, prompt);
        if (typed.empty()) return std::nullopt;
        if (const auto number = NumberInRange(typed, 1, listed, column, messageRow))
            return ListPlace{*number, std::move(typed)};
        BlankRow(messageRow);
    }
}

std::optional<std::uint16_t> RateAmount(std::string_view typed, int column, int row) {
    const std::optional<int> amount = NumberInRange(typed, 0, HighestAmount, column, row);
    if (!amount) return std::nullopt;
    return static_cast<std::uint16_t>(*amount);
}

}  // namespace gandelor
