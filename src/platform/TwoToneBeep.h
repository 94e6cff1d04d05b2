#pragma once

namespace gandelor::platform {

// The attention beep of both programs: 400 Hz for 85 ms, 100 ms of silence, 320 Hz for 85 ms.
void TwoToneBeep();

}  // namespace gandelor::platform
