#include "shell/HiddenKeys.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "screen/Colours.h"
#include "screen/Window.h"

namespace gandelor {

namespace {

// The message is kept only in shifted form, so that it does not show in the program file:
// byte i holds character i + i - MessageOffset.
constexpr int MessageOffset = 17;
constexpr std::array<std::uint8_t, 28> StoredMessage = {
    0x4A, 0x56, 0x5B, 0x67, 0x14, 0x5E, 0x69, 0x6B, 0x18, 0x40, 0x5F, 0x67, 0x60, 0x1D,
    0x2B, 0x1F, 0x47, 0x42, 0x50, 0x47, 0x49, 0x51, 0x55, 0x59, 0x28, 0x3A, 0x38, 0x3B};

constexpr int LetterDelayMs = 40;
constexpr int MessageHoldMs = 4000;

}  // namespace

void ShowHiddenZero() {
    SetColours(ColourSet::Black, ColourSet::Green);
    WriteAt(2, 24, "0");
    ParkCursor();
    platform::Delay(200);
}

void ShowHiddenMessage() {
    platform::ClearScreen();
    OpenWindow();
    for (int i = 1; i <= static_cast<int>(StoredMessage.size()); ++i) {
        SetColours(ColourSet::Black, ColourSet::LightMagenta);
        const int character = StoredMessage[static_cast<std::size_t>(i - 1)] - i + MessageOffset;
        WriteAt(27 + i, 12, std::string(1, static_cast<char>(character)));
        platform::Delay(LetterDelayMs);
    }
    SetBackground(ColourSet::Black);
    ParkCursor();
    platform::Delay(MessageHoldMs);
}

}  // namespace gandelor
