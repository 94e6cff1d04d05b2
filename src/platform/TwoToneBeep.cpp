/*
 * Plays two tones, each lasting for the Delay between its Sound and NoSound.
 */
#include "platform/TwoToneBeep.h"

#include "platform/Platform.h"

namespace gandelor::platform {

void TwoToneBeep() {
    Sound(400);
    Delay(85);
    NoSound();
    Delay(100);
    Sound(320);
    Delay(85);
    NoSound();
}

}  // namespace gandelor::platform
