#pragma once
// Which of a terminal's button presses are clicks on the PC's screen. A terminal reports every
// press, wherever the pointer is; the PC's mouse could neither leave the 80 x 25 screen nor
// double-click. A press outside the screen is none, and the second press of a double click (the
// same button on the same cell soon after the press before) belongs to the click before it and
// so to the screen that click was made on, though it arrives when the next screen is up.

#include <chrono>
#include <optional>

namespace gandelor::platform {

class ClickFilter {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DoubleClickTime{500};

    // `column` and `row` are terminal cells from 1. True when the press is a click of its own.
    bool IsClick(int button, int column, int row, Clock::time_point at);

  private:
    struct Press {
        int Button;
        int Column;
        int Row;
        Clock::time_point At;
    };
    std::optional<Press> last_;
};

}  // namespace gandelor::platform
