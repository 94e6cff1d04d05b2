#include "masterdata/RateScreen.h"

#include <cstdint>
#include <string>

#include "masterdata/MasterDataInput.h"
#include "screen/Colours.h"
#include "screen/WorkScreen.h"
#include "settings/MoneyUnit.h"
#include "settings/SettingsInForce.h"

namespace gandelor {

namespace {

// The stored amount read as signed, right-aligned in five places.
std::string SignedAmount(std::uint16_t stored) {
    const std::string digits = std::to_string(static_cast<std::int16_t>(stored));
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
}

}  // namespace

int OpenRateScreen(ColourSet frame, std::string_view title) {
    OpenWorkScreen(frame, title);
    SetTextColour(ColourSet::LightGreen);
    const int listed = Program.Database.rateListLength();
    for (int k = 1; k <= listed; ++k) {
        // Place numbers are left-aligned: the amounts of places 10..12 stand one column right.
        WriteAt(33, ListRow(k),
                std::to_string(k) + ".   " +
                    WithCurrency(SignedAmount(Program.Database.rate(k)) + ",-", CurrentSettings(),
                                 MoneyOutput::Screen));
    }
    return listed;
}

}  // namespace gandelor
