/*
 * Waits in a polling loop until a mouse button or a key answers.
 */
#include "screen/UserAnswer.h"

#include "platform/Platform.h"
#include "screen/Mouse.h"

namespace gandelor {

UserAnswer WaitForUserAnswer(bool mousePresent) {
    if (mousePresent) {
        // Any click answers, wherever on the screen.
        MouseWholeScreen();
        // Old presses would otherwise answer at once.
        MouseForgetPresses();
    }
    for (;;) {
        if (mousePresent) {
            if (MouseButtonPresses(MouseButton::Left) >= 1) return {AnswerSource::LeftButton, {}};
            if (MouseButtonPresses(MouseButton::Right) >= 1) return {AnswerSource::RightButton, {}};
        }
        // The key is read only once one is waiting, so the read does not hold up the mouse
        // polling.
        if (platform::KeyPressed()) return {AnswerSource::Keyboard, platform::ReadPcKey()};
    }
}

}  // namespace gandelor
