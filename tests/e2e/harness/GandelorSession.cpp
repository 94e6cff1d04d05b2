/*
 * Starts GANDELOR under a faked clock and tells from the emulator's screen which state it is in.
 * The checks on a const terminal look only at what earlier waits have taken in; the others wait,
 * and so bring in new output. A parked cursor marks a finished drawing step, which is why the text
 * checks are paired with Settled.
 */
#include "GandelorSession.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

namespace gandelor::test {

PtyTerminal::Options AtFixedTime(std::filesystem::path directory, int clockSpeed) {
    std::string start = "@1996-03-05 09:05:00";
    // Speed 5 gives "@1996-03-05 09:05:00 x5"; speed 1 needs no suffix.
    if (clockSpeed != 1) start += " x" + std::to_string(clockSpeed);
    // A program built with AddressSanitizer refuses to start when its runtime is not the first
    // library loaded, and libfaketime is preloaded before it.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    std::string asanOptions = sanitizerOptions != nullptr ? sanitizerOptions : "";
    // The entry replaces the inherited ASAN_OPTIONS, so the old options have to be carried along:
    // "a=1" becomes "a=1:verify_asan_link_order=0".
    asanOptions += (asanOptions.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
    PtyTerminal::Options options;
    options.Environment = {
        {"LD_PRELOAD", FAKETIME_LIBRARY}, {"FAKETIME", start}, {"ASAN_OPTIONS", asanOptions}};
    options.Directory = std::move(directory);
    return options;
}

bool Settled(const PtyTerminal& terminal) {
    return terminal.CursorPosition() == std::pair{1, 7};
}

bool WaitForSettledText(PtyTerminal& terminal, std::string_view utf8) {
    // Both are tested on the same screen: the text alone can already stand there while the rest is
    // still being drawn.
    return terminal.WaitUntil([&] { return terminal.ScreenContains(utf8) && Settled(terminal); });
}

bool TitleScreenShown(const PtyTerminal& terminal, std::string_view destination) {
    // The length is in bytes and TextAt counts cells, so `destination` has to be ASCII.
    return terminal.TextAt(60, 21, static_cast<int>(destination.size())) == destination &&
           Settled(terminal);
}

std::string SgrClick(int column, int row, int button) {
    const std::string cell =
        std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row);
    // Column 10, row 5, button 0 gives "\033[<0;10;5M" for the press and the same with a final "m"
    // for the release.
    return "\033[<" + cell + "M\033[<" + cell + "m";
}

std::string SgrMove(int column, int row) {
    return "\033[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

bool AllInputTaken(PtyTerminal& terminal, int columns, int rows) {
    const std::size_t before = terminal.Output().size();
    // The size has to differ from the present one: Linux sends no SIGWINCH for an unchanged size.
    terminal.Resize(columns, rows);
    return terminal.WaitUntil([&] { return terminal.Output().size() > before; });
}

bool Highlighted(const PtyTerminal& terminal, int menuRow) {
    return terminal.BackgroundAt(7, menuRow) == AnsiBlue &&
           terminal.ForegroundAt(7, menuRow) == AnsiWhite;
}

::testing::AssertionResult ShownAt(const PtyTerminal& terminal, int column, int row,
                                   std::string_view utf8, int foreground, int background) {
    const auto length = static_cast<int>(std::ranges::count_if(
        utf8, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
    if (terminal.TextAt(column, row, length) != utf8)
        return ::testing::AssertionFailure()
               << "not at (" << column << ", " << row << "): \"" << utf8 << "\"" << terminal.Dump();
    for (int k = column; k < column + length; ++k) {
        const int shownForeground = terminal.ForegroundAt(k, row);
        const int shownBackground = terminal.BackgroundAt(k, row);
        if (shownForeground != foreground || shownBackground != background)
            return ::testing::AssertionFailure()
                   << "(" << k << ", " << row << ") in " << shownForeground << " on "
                   << shownBackground << ", not " << foreground << " on " << background;
    }
    return ::testing::AssertionSuccess();
}

bool ChooseProject(PtyTerminal& terminal, int project) {
    if (!terminal.WaitForText("W\u00e4hlen Sie ein Projekt. [Maus oder Cursor.] (ESC = MENU)"))
        return false;
    // Counts on the first project being selected when the chooser opens: project 1 takes no key,
    // project 3 takes two.
    for (int k = 1; k < project; ++k) terminal.PressKey(VTERM_KEY_DOWN);
    terminal.PressKey(VTERM_KEY_ENTER);
    return true;
}

GandelorBeside::GandelorBeside(const std::filesystem::path& directory)
    : terminal_("gandelor", AtFixedTime(directory, QuickPauses)) {
    EXPECT_TRUE(terminal_.WaitUntil([&] { return TitleScreenShown(terminal_); }))
        << terminal_.Dump();
}

::testing::AssertionResult GandelorBeside::Close() {
    // Nothing is read from the program between the constructor and here, so this wait also takes
    // in what it wrote meanwhile.
    if (!terminal_.WaitUntil([&] { return TitleScreenShown(terminal_); }))
        return ::testing::AssertionFailure() << "GANDELOR left its menu" << terminal_.Dump();
    terminal_.PressFunctionKey(10);
    const std::optional<int> exit = terminal_.WaitForExit();
    // An empty optional is unequal to 0 too, so a timeout lands here and is reported as -1.
    if (exit != 0)
        return ::testing::AssertionFailure()
               << "GANDELOR ended with " << exit.value_or(-1) << terminal_.Dump();
    return ::testing::AssertionSuccess();
}

}  // namespace gandelor::test
