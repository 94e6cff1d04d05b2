#pragma once
// GANDELOR in the emulator the way its tests start and steer it: a fixed clock, the DOS colours
// as the terminal's palette shows them, and the title screen and project chooser recognised by
// their texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "PtyTerminal.h"

namespace gandelor::test {

inline constexpr int AnsiBlack = 0;
inline constexpr int AnsiGreen = 2;
inline constexpr int AnsiBlue = 4;
inline constexpr int AnsiMagenta = 5;
inline constexpr int AnsiLightRed = 9;
inline constexpr int AnsiLightGreen = 10;
inline constexpr int AnsiYellow = 11;
inline constexpr int AnsiLightCyan = 14;
inline constexpr int AnsiWhite = 15;

// The clock starts at 5.3.1996 9:05 and runs `clockSpeed` times as fast as the real one; its
// pauses (messages held for seconds) shrink by the same factor.
PtyTerminal::Options AtFixedTime(std::filesystem::path directory = {}, int clockSpeed = 1);
// A clock speed for runs whose messages are held for seconds: a faster clock keeps them short.
inline constexpr int QuickPauses = 5;

// The program has drawn its screen and waits: every drawing step that ends in a wait leaves the
// cursor at column 1, row 7, and the terminal gets that move after all the cells.
bool Settled(const PtyTerminal& terminal);
// Waits for `utf8` on a settled screen; false when the timeout passed first.
bool WaitForSettledText(PtyTerminal& terminal, std::string_view utf8);

// The whole title screen with the report's destination behind the F9 line.
bool TitleScreenShown(const PtyTerminal& terminal,
                      std::string_view destination = " BILDSCHIRM aktiv");
bool Highlighted(const PtyTerminal& terminal, int menuRow);

// `utf8` at (column, row), every cell of it in the one colour pair.
::testing::AssertionResult ShownAt(const PtyTerminal& terminal, int column, int row,
                                   std::string_view utf8, int foreground, int background);

// What xterm sends in SGR mouse mode for a click (press and release) of `button` (0 left,
// 2 right) and for a move without a button, on a terminal cell counted from 1.
std::string SgrClick(int column, int row, int button = 0);
std::string SgrMove(int column, int row);

// Returns once the program has dealt with all input sent before: a resize makes it paint the
// whole screen anew, which it does only after it has taken in what arrived before the signal.
bool AllInputTaken(PtyTerminal& terminal, int columns, int rows);

// Waits for the project chooser and takes project `project` with the cursor keys and Enter;
// false when the chooser did not come.
bool ChooseProject(PtyTerminal& terminal, int project);

// GANDELOR open on its title screen in `directory` while a test works on the data file beside
// it. Close ends it by F10; it must end with 0, and the file must hold what the others saved.
class GandelorBeside {
  public:
    explicit GandelorBeside(const std::filesystem::path& directory);
    ::testing::AssertionResult Close();

  private:
    PtyTerminal terminal_;
};

}  // namespace gandelor::test
