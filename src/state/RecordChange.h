#pragma once
// How a command meets the data file that other programs change beside it: it shows the record as
// the file holds it when the command starts, and it changes the record as the file holds it at
// the moment of the change.

#include <utility>

#include "state/ProgramState.h"

namespace gandelor {

// Program.Database as the data file holds it now.
inline void TakeCurrentRecord() {
    if (Program.File) Program.File->Refresh(Program.Database);
}

// Runs the change on the record as the data file holds it now and saves it; returns what the
// change returned. The change checks on that record that its ground still holds, and refuses
// itself where another program moved it. Without a data file it changes Program.Database alone.
template <typename Change>
auto ChangeRecord(Change change) {
    if (!Program.File) return change(Program.Database);
    return Program.File->Apply(Program.Database, std::move(change));
}

}  // namespace gandelor
