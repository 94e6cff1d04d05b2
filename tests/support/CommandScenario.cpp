#include "CommandScenario.h"

#include "platform/Cp437.h"

namespace gandelor::testing {

namespace {

std::size_t Utf8Length(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text) characters += (c & 0xC0) != 0x80;
    return characters;
}

std::string TextOn(const platform::VideoMemory& screen, int column, int row, std::size_t length) {
    std::string text;
    for (int c = column; c < column + static_cast<int>(length) && c <= platform::ScreenColumns; ++c)
        platform::AppendUtf8(text, platform::Cp437ToUnicode(screen.At(c, row).Character));
    return text;
}

::testing::AssertionResult ScreenShows(const platform::VideoMemory& screen, int column, int row,
                                       std::string_view text, ColourSet background,
                                       ColourSet foreground) {
    const std::string shown = TextOn(screen, column, row, Utf8Length(text));
    const platform::Cell& first = screen.At(column, row);
    if (shown == text && first.Background == static_cast<int>(background) &&
        first.Foreground == static_cast<int>(foreground))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << column << ", " << row << ") shows \"" << shown << "\" in "
           << int{first.Foreground} << " on " << int{first.Background};
}

}  // namespace

void ScreensAtPauses::Delay(int milliseconds) {
    pauses_.push_back({milliseconds, machine_.Video()});
    machine_.Delay(milliseconds);
}

void CommandScenarioTest::SetUp() {
    VirtualMachineTest::SetUp();
    platform::InstallBackend(pauses_);
}

void CommandScenarioTest::Load(const TimeDatabase& record) {
    Program.Database = record;
    Before = record;
}

void CommandScenarioTest::ChooseProject(int p) {
    for (int down = 1; down < p; ++down) Machine.TypeExtendedKey(80);
    Machine.TypeKeys("\r");
}

::testing::AssertionResult CommandScenarioTest::Held(int column, int row, std::string_view text,
                                                     ColourSet background, ColourSet foreground,
                                                     int holdMilliseconds) const {
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "no pause of " << holdMilliseconds << " ms showed \"" << text << "\"";
    for (const auto& pause : pauses_.Pauses()) {
        if (pause.Milliseconds != holdMilliseconds) continue;
        const auto shown = ScreenShows(pause.Screen, column, row, text, background, foreground);
        if (shown) return shown;
        failure << "; " << shown.message();
    }
    return failure;
}

::testing::AssertionResult CommandScenarioTest::Shows(int column, int row, std::string_view text,
                                                      ColourSet background,
                                                      ColourSet foreground) const {
    return ScreenShows(Machine.Video(), column, row, text, background, foreground);
}

::testing::AssertionResult CommandScenarioTest::RowHoldsOnly(int row, int column,
                                                             std::string_view text) const {
    const auto before = static_cast<std::size_t>(column - 2);
    const std::string expected =
        std::string(before, ' ') + std::string(text) +
        std::string(platform::ScreenColumns - 2 - before - Utf8Length(text), ' ');
    const std::string shown = TextAt(2, row, platform::ScreenColumns - 2);
    if (shown == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " holds \"" << shown << "\"";
}

}  // namespace gandelor::testing
