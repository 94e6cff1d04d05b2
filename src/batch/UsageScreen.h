#pragma once

namespace gandelor {

// GANDELKO without parameters: how to call it, then a wait for one key.
void ShowUsageScreen();

}  // namespace gandelor
