#pragma once
// The beep for a key that is no command where it was pressed: once for a burst of keys (see
// platform::KeyBurst), the first such key of the burst beeping and the rest of the burst's
// silent, on whatever screen they arrive. A flood of keys thus costs one beep, not a beep a key,
// and the commands among its keys still run.

namespace gandelor {

// For the key read last.
void NoCommandBeep();

}  // namespace gandelor
