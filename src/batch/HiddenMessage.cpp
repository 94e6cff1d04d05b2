#include "batch/HiddenMessage.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace gandelor {

namespace {

constexpr std::uint8_t Black = 0;
constexpr std::uint8_t LightMagenta = 13;

// Each letter k (from 1) is stored as its code plus k less the offset, so that the text does not
// stand readable in the program file.
constexpr int Offset = 7;
constexpr std::array<std::uint8_t, 28> StoredLetters = {
    0x51, 0x60, 0x6E, 0x1D, 0x71, 0x73, 0x65, 0x6E, 0x72, 0x68, 0x70, 0x79, 0x32, 0x27,
    0x6C, 0x6E, 0x7C, 0x2B, 0x82, 0x72, 0x80, 0x73, 0x79, 0x76, 0x80, 0x87, 0x34, 0x36};

}  // namespace

void ShowHiddenBatchMessage() {
    platform::ClearScreen();
    for (int k = 1; k <= static_cast<int>(StoredLetters.size()); ++k) {
        const auto letter =
            static_cast<char>(StoredLetters[static_cast<std::size_t>(k - 1)] - k + Offset);
        platform::SetBackground(Black);
        platform::SetTextColour(LightMagenta);
        platform::GotoXY(27 + k, 12);
        platform::Write(std::string(1, letter));
        platform::Delay(40);
    }
    platform::GotoXY(1, 7);
    platform::Delay(4000);
}

}  // namespace gandelor
