#pragma once
// Keys as the program reads them: one character, or the character 0 followed by the scan code
// for function, cursor and other extended keys.

#include <cstdint>
#include <string>

namespace gandelor {

using KeyText = std::string;

enum class ScanCode : std::uint8_t {
    F1 = 59,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    Home = 71,
    Up = 72,
    PageUp = 73,
    Left = 75,
    Right = 77,
    End = 79,
    Down = 80,
    PageDown = 81,
    ShiftF1 = 84,
    ShiftF2,
    ShiftF3,
    ShiftF4,
    ShiftF5,
    ShiftF6,
    ShiftF7,
    ShiftF8,
    ShiftF9,
    ShiftF10,
    AltF1 = 104,
    AltF7 = 110,
};

inline constexpr char Enter = 13;
inline constexpr char Escape = 27;
inline constexpr char Backspace = 8;
inline constexpr char Delete = 127;

KeyText ExtendedKey(ScanCode code);
// Reads one key; for an extended key the scan code is read at once.
KeyText ReadKeyText();

}  // namespace gandelor
