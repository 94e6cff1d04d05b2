/*
 * Beeps only if the current key burst differs from the one remembered in Program, then remembers
 * it.
 */
#include "screen/NoCommandBeep.h"

#include "platform/Platform.h"
#include "platform/TwoToneBeep.h"
#include "state/ProgramState.h"

namespace gandelor {

void NoCommandBeep() {
    const std::uint64_t burst = platform::KeyBurst();
    if (burst == Program.BeepedKeyBurst) return;
    Program.BeepedKeyBurst = burst;
    platform::TwoToneBeep();
}

}  // namespace gandelor
