/*
 * Checks which button presses count as clicks: those outside the 80 by 25 screen do not, nor do
 * quick repeats of the same button on the same cell. The times are passed in, so nothing waits.
 */
#include "platform/terminal/ClickFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace gandelor::platform {
namespace {

using std::chrono::milliseconds;

struct Press {
    int Button;
    int Column;
    int Row;
    int AtMs;
    bool IsClick;
};

// In the triple click the third press comes 800 ms after the accepted one but 400 ms after the
// rejected one, and is still refused: the gap runs from the last press, accepted or not.
TEST(ClickFilter, OutsideTheScreenAndTheSecondHalfOfADoubleClickAreNoClicks) {
    const struct {
        const char* Name;
        std::vector<Press> Presses;
    } cases[] = {
        {"on the screen's last cell", {{0, 80, 25, 0, true}}},
        {"right of the screen", {{0, 81, 10, 0, false}}},
        {"below the screen", {{2, 10, 26, 0, false}}},
        {"double click", {{0, 30, 3, 0, true}, {0, 30, 3, 180, false}}},
        {"triple click", {{0, 30, 3, 0, true}, {0, 30, 3, 400, false}, {0, 30, 3, 800, false}}},
        {"slow second click", {{0, 30, 3, 0, true}, {0, 30, 3, 501, true}}},
        {"next cell", {{0, 30, 3, 0, true}, {0, 31, 3, 100, true}}},
        {"other button", {{0, 30, 3, 0, true}, {2, 30, 3, 100, true}}},
    };
    for (const auto& c : cases) {
        // A new filter for each case, since it remembers the previous press.
        ClickFilter filter;
        const ClickFilter::Clock::time_point start{};
        for (const Press& press : c.Presses)
            EXPECT_EQ(filter.IsClick(press.Button, press.Column, press.Row,
                                     start + milliseconds(press.AtMs)),
                      press.IsClick)
                << c.Name << " at " << press.AtMs << " ms";
    }
}

}  // namespace
}  // namespace gandelor::platform
