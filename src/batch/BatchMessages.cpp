/*
 * Shows one batch message and blocks the caller until its reading pause is over.
 */
#include "batch/BatchMessages.h"

#include "platform/Platform.h"
#include "platform/TwoToneBeep.h"

namespace gandelor {

void ShowBatchMessage(std::string_view message) {
    platform::WriteLine();
    platform::WriteLine(message);
    platform::TwoToneBeep();
    platform::Delay(2000);
}

}  // namespace gandelor
