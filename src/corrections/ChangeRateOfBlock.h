#pragma once

namespace gandelor {

// Shift-F6: gives a typed block of entries of a chosen project a chosen rate number.
void ChangeRateOfBlock();

}  // namespace gandelor
