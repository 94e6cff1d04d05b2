#pragma once

namespace gandelor {

// The entries of the project: slots from 1 up to the first free one, 25 when none is free.
// The latest entry is the one in this slot.
int EntryCount(int project);

}  // namespace gandelor
