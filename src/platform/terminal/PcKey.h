#pragma once
// A key as the PC's keyboard hands it to ReadKey: one character, or for an extended key the byte 0
// followed by its scan code.

#include <cstdint>
#include <string>

namespace gandelor::platform {

struct PcKey {
    std::uint8_t Code = 0;
    bool Extended = false;

    std::string Bytes() const {
        return Extended ? std::string{'\0', static_cast<char>(Code)}
                        : std::string(1, static_cast<char>(Code));
    }
    bool operator==(const PcKey&) const = default;
};

// Scan codes of the extended keys the terminal delivers.
namespace ScanCode {
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PageUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PageDown = 81;
inline constexpr std::uint8_t Insert = 82;
inline constexpr std::uint8_t Delete = 83;
}  // namespace ScanCode

enum class Modifier { None, Shift, Control, Alt };

// F1..F10 alone and with Shift, Ctrl or Alt: 59..68, 84..93, 94..103, 104..113.
constexpr PcKey FunctionKey(int number, Modifier modifier = Modifier::None) {
    constexpr int First[] = {59, 84, 94, 104};
    return PcKey{static_cast<std::uint8_t>(First[static_cast<int>(modifier)] + number - 1), true};
}

}  // namespace gandelor::platform
