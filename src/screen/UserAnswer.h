#pragma once
// The wait of the prompts: for a press of the left or the right mouse button, or a key.

#include "platform/PcKeys.h"

namespace gandelor {

enum class AnswerSource { LeftButton, RightButton, Keyboard };

struct UserAnswer {
    AnswerSource Source;
    platform::PcKey Key;  // when the answer came from the keyboard
};

// Polls the left button, then the right button (only when `mousePresent`), then the keyboard,
// until one of them answers. A click anywhere on the 80 x 25 screen answers, but only one made
// after the wait began.
UserAnswer WaitForUserAnswer(bool mousePresent);

}  // namespace gandelor
