#pragma once
// Sound records of every shape for the long-use test: any number of projects and rates, entries
// from none to a full project, an open begin at the end, the stale bytes that deletions leave
// behind, and data in the slots no command may touch.

#include <random>

#include "database/TimeDatabase.h"

namespace gandelor::test {

TimeDatabase RandomRecord(std::mt19937& random);

}  // namespace gandelor::test
