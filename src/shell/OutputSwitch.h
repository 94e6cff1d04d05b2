#pragma once
// F9: the report goes to the screen or to the printer.

#include "platform/PcKeys.h"

namespace gandelor {

// Back to the screen at once; to the printer only once the user has confirmed the prompt.
void SwitchOutput();
// Asks the user to switch the printer on and on-line; returns Escape when the user cancelled.
platform::PcKey PrinterPrompt();

}  // namespace gandelor
