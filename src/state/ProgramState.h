#pragma once
// The values the parts of GANDELOR share for the whole run, gathered in one place with their
// start values. No handler keeps state of its own from one call to the next.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "database/SharedDataFile.h"
#include "database/TimeDatabase.h"

namespace gandelor {

// The sixteen text colours of the PC.
enum class ColourSet : std::uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

// Frame characters in code page 437: double frame from index 1, single frame from index 7, each
// as top-left, top-right, bottom-right, bottom-left, horizontal, vertical.
inline constexpr std::array<std::uint8_t, 12> BoxChars = {0xC9, 0xBB, 0xBC, 0xC8, 0xCD, 0xBA,
                                                          0xDA, 0xBF, 0xD9, 0xC0, 0xC4, 0xB3};

// The frame that OpenWindow draws; every screen uses the standard values.
struct WindowGeometry {
    int CentreColumn = 40;
    int RightColumn = 79;
    int TopRow = 2;
    int BottomRow = 23;
    int FrameStyle = 1;
    int StepDelay = 0;
};

struct ProgramState {
    TimeDatabase Database{};
    // Where the record comes from and goes to; none for a command tried on its own record.
    std::optional<SharedDataFile> File;
    WindowGeometry Window{};
    std::int16_t MouseButtons = 0;  // > 0: a mouse is present
    std::uint8_t OutputToPrinter = 0;
    std::int16_t MenuRow = 8;  // the screen row of the menu line the title screen highlights
    std::string OutputStatusText;
    std::int16_t LastShownMinute = -1;
    std::int16_t LastPaintedRow = 0;
    std::uint64_t BeepedKeyBurst = 0;  // the burst of keys whose one beep has sounded
};

extern ProgramState Program;

// Back to the start values (tests, and a fresh start).
void ResetProgramState();

}  // namespace gandelor
