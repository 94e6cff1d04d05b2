/*
 * Counts a project's entries by probing its slots upward from 1.
 */
#include "corrections/EntryCount.h"

#include "state/ProgramState.h"

namespace gandelor {

int EntryCount(int project) {
    int count = 0;
    // The bound is tested first, so no slot beyond SlotsUsed is asked for.
    while (count < SlotsUsed && Program.Database.state(project, count + 1) != EntryState::Free)
        ++count;
    return count;
}

}  // namespace gandelor
