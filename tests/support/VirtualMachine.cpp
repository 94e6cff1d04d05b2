#include "VirtualMachine.h"

#include "platform/Cp437.h"
#include "state/ProgramState.h"

namespace gandelor::testing {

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
    for (int c = column; c < column + length && c <= platform::ScreenColumns; ++c)
        platform::AppendUtf8(text, platform::Cp437ToUnicode(video.At(c, row).Character));
    return text;
}

const platform::Cell& VirtualMachineTest::CellAt(int column, int row) const {
    return Machine.Video().At(column, row);
}

void VirtualMachineTest::UseMouse(platform::MouseDriver driver) {
    Machine.Mouse() = driver;
}

std::string Utf8(std::string_view cp437) {
    return platform::Cp437ToUtf8(cp437);
}

}  // namespace gandelor::testing
