#pragma once
// Random sessions for the long-use test: the keys and mouse events a user might give GANDELOR,
// put into the virtual machine's script.

#include <random>

#include "platform/VirtualBackend.h"

namespace gandelor::test {

// Menu commands mixed with what their screens ask for (choices, numbers, dates, names), cursor
// keys, Escape, Backspace, mouse moves and clicks, pauses of up to hours and stray keys; then F10,
// with a way out of every screen before it.
void ScriptRandomSession(platform::VirtualBackend& machine, std::mt19937& random);

}  // namespace gandelor::test
