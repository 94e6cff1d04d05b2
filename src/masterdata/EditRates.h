#pragma once

namespace gandelor {

// F6: replaces the amount at one listed place, pass by pass; 0 ends the list there.
void EditRates();

}  // namespace gandelor
