#pragma once

namespace gandelor {

// F5: appends one hourly rate at the end of the list, or empties the last place, pass by pass.
void EnterRates();

}  // namespace gandelor
