#pragma once
// What the commands keep true of the record, for tests and fuzz targets that run many of them:
// the shape of a sound record, and the changes no command may make. Each answers with a
// description of the first fault it finds, nothing when there is none.

#include <optional>
#include <string>

#include "database/TimeDatabase.h"

namespace gandelor::test {

// A sound record: every project's entries fill its slots from 1 without gaps, only its last entry
// is begun, every state is a known one, and every name fits its 40 characters.
std::optional<std::string> BrokenInvariant(const TimeDatabase& record);

// A command changed nothing outside entry slots 1..25, rate places 1..12 and the names, and every
// rate number it wrote (on an entry it ended, or changed) lies in 1..the length of the rate list.
std::optional<std::string> ForbiddenChange(const TimeDatabase& before, const TimeDatabase& after);

}  // namespace gandelor::test
