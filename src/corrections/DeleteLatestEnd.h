#pragma once

namespace gandelor {

// Shift-F2: opens the latest entry of a chosen project again; a billing mark on it goes too.
void DeleteLatestEnd();

}  // namespace gandelor
