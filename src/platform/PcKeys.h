#pragma once
// The keys of the PC's keyboard as a program reads them: a character, or an extended key (the
// function, cursor and editing keys) that ReadKey hands out as the byte 0 followed by its scan
// code. Every layer names and compares keys with these values.

#include <cstdint>
#include <string>

namespace gandelor::platform {

struct PcKey {
    std::uint8_t Code = 0;  // the character, or the scan code of an extended key
    bool Extended = false;

    // The bytes ReadKey hands out for the key.
    std::string Bytes() const {
        return Extended ? std::string{'\0', static_cast<char>(Code)}
                        : std::string(1, static_cast<char>(Code));
    }
    bool operator==(const PcKey&) const = default;
};

constexpr PcKey CharacterKey(std::uint8_t character) {
    return {character, false};
}
constexpr PcKey ExtendedKey(std::uint8_t scanCode) {
    return {scanCode, true};
}

enum class Modifier { None, Shift, Control, Alt };

// F1..F10 alone and with Shift, Ctrl or Alt: 59..68, 84..93, 94..103, 104..113.
constexpr PcKey FunctionKey(int number, Modifier modifier = Modifier::None) {
    constexpr int First[] = {59, 84, 94, 104};
    return ExtendedKey(static_cast<std::uint8_t>(First[static_cast<int>(modifier)] + number - 1));
}

namespace Keys {

inline constexpr PcKey Backspace = CharacterKey(8);
inline constexpr PcKey Enter = CharacterKey(13);
inline constexpr PcKey Escape = CharacterKey(27);
// The ASCII DEL character, which terminals send for Backspace; the PC's Del key is Delete.
inline constexpr PcKey AsciiDel = CharacterKey(127);

// The PC's keyboard gives Ctrl-@ as an extended key, so that the byte 0 always means a scan code
// follows.
inline constexpr PcKey CtrlAt = ExtendedKey(3);
inline constexpr PcKey Home = ExtendedKey(71);
inline constexpr PcKey Up = ExtendedKey(72);
inline constexpr PcKey PageUp = ExtendedKey(73);
inline constexpr PcKey Left = ExtendedKey(75);
inline constexpr PcKey Right = ExtendedKey(77);
inline constexpr PcKey End = ExtendedKey(79);
inline constexpr PcKey Down = ExtendedKey(80);
inline constexpr PcKey PageDown = ExtendedKey(81);
inline constexpr PcKey Insert = ExtendedKey(82);
inline constexpr PcKey Delete = ExtendedKey(83);
// With Alt the cursor and editing keys have codes of their own, 80 above the plain ones.
inline constexpr PcKey AltHome = ExtendedKey(151);
inline constexpr PcKey AltUp = ExtendedKey(152);
inline constexpr PcKey AltPageUp = ExtendedKey(153);
inline constexpr PcKey AltLeft = ExtendedKey(155);
inline constexpr PcKey AltRight = ExtendedKey(157);
inline constexpr PcKey AltEnd = ExtendedKey(159);
inline constexpr PcKey AltDown = ExtendedKey(160);
inline constexpr PcKey AltPageDown = ExtendedKey(161);
inline constexpr PcKey AltInsert = ExtendedKey(162);
inline constexpr PcKey AltDelete = ExtendedKey(163);
// Pasted text, one key standing for its characters (see PastedText), with a scan code that no key
// of the PC's keyboard has.
inline constexpr PcKey Paste = ExtendedKey(0xFF);

inline constexpr PcKey F1 = FunctionKey(1);
inline constexpr PcKey F2 = FunctionKey(2);
inline constexpr PcKey F3 = FunctionKey(3);
inline constexpr PcKey F4 = FunctionKey(4);
inline constexpr PcKey F5 = FunctionKey(5);
inline constexpr PcKey F6 = FunctionKey(6);
inline constexpr PcKey F7 = FunctionKey(7);
inline constexpr PcKey F8 = FunctionKey(8);
inline constexpr PcKey F9 = FunctionKey(9);
inline constexpr PcKey F10 = FunctionKey(10);
inline constexpr PcKey ShiftF1 = FunctionKey(1, Modifier::Shift);
inline constexpr PcKey ShiftF2 = FunctionKey(2, Modifier::Shift);
inline constexpr PcKey ShiftF3 = FunctionKey(3, Modifier::Shift);
inline constexpr PcKey ShiftF4 = FunctionKey(4, Modifier::Shift);
inline constexpr PcKey ShiftF5 = FunctionKey(5, Modifier::Shift);
inline constexpr PcKey ShiftF6 = FunctionKey(6, Modifier::Shift);
inline constexpr PcKey ShiftF7 = FunctionKey(7, Modifier::Shift);
inline constexpr PcKey ShiftF8 = FunctionKey(8, Modifier::Shift);
inline constexpr PcKey ShiftF9 = FunctionKey(9, Modifier::Shift);
inline constexpr PcKey ShiftF10 = FunctionKey(10, Modifier::Shift);
inline constexpr PcKey CtrlF1 = FunctionKey(1, Modifier::Control);
inline constexpr PcKey CtrlF2 = FunctionKey(2, Modifier::Control);
inline constexpr PcKey CtrlF3 = FunctionKey(3, Modifier::Control);
inline constexpr PcKey CtrlF4 = FunctionKey(4, Modifier::Control);
inline constexpr PcKey CtrlF5 = FunctionKey(5, Modifier::Control);
inline constexpr PcKey CtrlF6 = FunctionKey(6, Modifier::Control);
inline constexpr PcKey CtrlF7 = FunctionKey(7, Modifier::Control);
inline constexpr PcKey CtrlF8 = FunctionKey(8, Modifier::Control);
inline constexpr PcKey CtrlF9 = FunctionKey(9, Modifier::Control);
inline constexpr PcKey CtrlF10 = FunctionKey(10, Modifier::Control);
inline constexpr PcKey AltF1 = FunctionKey(1, Modifier::Alt);
inline constexpr PcKey AltF2 = FunctionKey(2, Modifier::Alt);
inline constexpr PcKey AltF3 = FunctionKey(3, Modifier::Alt);
inline constexpr PcKey AltF4 = FunctionKey(4, Modifier::Alt);
inline constexpr PcKey AltF5 = FunctionKey(5, Modifier::Alt);
inline constexpr PcKey AltF6 = FunctionKey(6, Modifier::Alt);
inline constexpr PcKey AltF7 = FunctionKey(7, Modifier::Alt);
inline constexpr PcKey AltF8 = FunctionKey(8, Modifier::Alt);
inline constexpr PcKey AltF9 = FunctionKey(9, Modifier::Alt);
inline constexpr PcKey AltF10 = FunctionKey(10, Modifier::Alt);

}  // namespace Keys

}  // namespace gandelor::platform
