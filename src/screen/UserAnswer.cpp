#include "screen/UserAnswer.h"

#include "platform/Platform.h"
#include "screen/Mouse.h"

namespace gandelor {

namespace {
constexpr int ScreenHeightUnits = 200;  // 25 rows of 8 units
}  // namespace

UserAnswer WaitForUserAnswer(bool mousePresent) {
    if (mousePresent) {
        // Any click answers, wherever on the screen: the range is the whole screen.
        MouseVerticalRange(0, ScreenHeightUnits - 1);
        MouseForgetPresses();
    }
    for (;;) {
        if (mousePresent) {
            if (MouseButtonPresses(MouseButton::Left) >= 1) return {AnswerSource::LeftButton, {}};
            if (MouseButtonPresses(MouseButton::Right) >= 1) return {AnswerSource::RightButton, {}};
        }
        if (platform::KeyPressed()) return {AnswerSource::Keyboard, platform::ReadPcKey()};
    }
}

}  // namespace gandelor
