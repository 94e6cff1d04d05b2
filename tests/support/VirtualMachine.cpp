/*
 * Gives each test a machine of its own and reads its screen back as UTF-8. SetUp resets the
 * program state and installs the machine, and TearDown takes it out again. The text helpers all
 * end in TextAt, which goes cell by cell.
 */
#include "VirtualMachine.h"

#include <algorithm>

#include "platform/Cp437.h"
#include "state/ProgramState.h"

namespace gandelor::test {

void VirtualMachineTest::SetUp() {
    ResetProgramState();
    platform::InstallBackend(Machine);
}

void VirtualMachineTest::TearDown() {
    if (HasFailure()) std::cerr << "Screen at the end of the test:\n" << Machine.Video().Dump();
    platform::UninstallBackend();
}

std::string VirtualMachineTest::RowText(int row) const {
    return TextAt(1, row, platform::ScreenColumns);
}

std::string VirtualMachineTest::TextAt(int column, int row, int length) const {
    std::string text;
    const platform::VideoMemory& video = Machine.Video();
    // Stops at the right edge, so the text can be shorter than length asks.
    for (int c = column; c < column + length && c <= platform::ScreenColumns; ++c)
        platform::AppendUtf8(text, platform::ScreenGlyph(video.At(c, row).Character));
    return text;
}

std::string VirtualMachineTest::TextUnder(int column, int row, std::string_view expected) const {
    // Skips UTF-8 continuation bytes (10xxxxxx), since one character fills one cell: "für" has 4
    // bytes but gives 3.
    const auto characters =
        std::count_if(expected.begin(), expected.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return TextAt(column, row, static_cast<int>(characters));
}

const platform::Cell& VirtualMachineTest::CellAt(int column, int row) const {
    return Machine.Video().At(column, row);
}

void VirtualMachineTest::UseMouse(platform::MouseDriver driver) {
    Machine.Mouse() = driver;
}

std::size_t Utf8Length(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Utf8(std::string_view cp437) {
    return platform::Cp437ToUtf8(cp437);
}

}  // namespace gandelor::test
