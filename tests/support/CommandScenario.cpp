/*
 * Puts a command on a virtual machine with a known record and checks what it showed. Load and the
 * typed keys come before the command; afterwards Shows and RowHoldsOnly read the screen as it
 * stands, while Held asks the recorder about screens that stood during a pause. A failed check
 * reports the place and what was expected or found there.
 */
#include "CommandScenario.h"

namespace gandelor::test {

void CommandScenarioTest::SetUp() {
    VirtualMachineTest::SetUp();
    // Comes after the base class's set-up, so that the recorder is the backend in place when the
    // command runs.
    platform::InstallBackend(held_);
}

void CommandScenarioTest::Load(const TimeDatabase& record) {
    Program.Database = record;
    Before = record;
}

void CommandScenarioTest::ChooseProject(int p) {
    // Counts from the first project: p = 3 types Down twice, p = 1 only Enter.
    for (int down = 1; down < p; ++down) Machine.TypeKey(Keys::Down);
    Machine.TypeKeys("\r");
}

::testing::AssertionResult CommandScenarioTest::Held(int column, int row, std::string_view text,
                                                     ColourSet background,
                                                     ColourSet foreground) const {
    if (held_.Held(column, row, text, static_cast<int>(background), static_cast<int>(foreground)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no pause showed \"" << text << "\" at (" << column << ", " << row << ")";
}

::testing::AssertionResult CommandScenarioTest::Shows(int column, int row, std::string_view text,
                                                      ColourSet background,
                                                      ColourSet foreground) const {
    const std::string shown = TextUnder(column, row, text);
    const platform::Cell& first = CellAt(column, row);
    if (shown == text && first.Background == static_cast<int>(background) &&
        first.Foreground == static_cast<int>(foreground))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << column << ", " << row << ") shows \"" << shown << "\" in "
           << int{first.Foreground} << " on " << int{first.Background};
}

::testing::AssertionResult CommandScenarioTest::RowHoldsOnly(int row, int column,
                                                             std::string_view text) const {
    // The compared stretch begins at column 2, inside the frame, so column must be at least 2.
    // Utf8Length counts characters, since an umlaut fills one cell but two bytes. Ten characters
    // at column 5 give 3 + 10 + 65 = 78 cells.
    const auto before = static_cast<std::size_t>(column - 2);
    const std::string expected =
        std::string(before, ' ') + std::string(text) +
        std::string(platform::ScreenColumns - 2 - before - Utf8Length(text), ' ');
    const std::string shown = TextAt(2, row, platform::ScreenColumns - 2);
    if (shown == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " holds \"" << shown << "\"";
}

}  // namespace gandelor::test
