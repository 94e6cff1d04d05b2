/*
 * Runs the whole program on the virtual machine inside a temporary directory, so that files it
 * opens by relative name are looked for there, and offers helpers for reading colours off the
 * screen.
 */
#include "GandelorFixture.h"

#include "platform/VirtualBackend.h"
#include "shell/Gandelor.h"

namespace gandelor::test {

void GandelorTest::SetUp() {
    VirtualMachineTest::SetUp();
    // Noted before the change, as TearDown needs it to lead the process back.
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_.Path());
}

void GandelorTest::TearDown() {
    std::filesystem::current_path(previousDirectory_);
    VirtualMachineTest::TearDown();
}

std::optional<ExitCode> GandelorTest::RunToEnd() {
    try {
        return RunGandelor();
    } catch (const platform::ScriptExhausted&) {
        // No exit code: the typed keys ran out while the program was still waiting for more.
        return std::nullopt;
    }
}

std::pair<ColourSet, ColourSet> GandelorTest::ColoursAt(int column, int row) const {
    const platform::Cell& cell = CellAt(column, row);
    return {static_cast<ColourSet>(cell.Background), static_cast<ColourSet>(cell.Foreground)};
}

bool GandelorTest::Highlighted(int row) const {
    return ColoursAt(7, row) == std::pair{ColourSet::Blue, ColourSet::White};
}

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace gandelor::test
