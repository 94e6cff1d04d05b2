/*
 * Lets the environment name the data file, with a fixed name as the fallback.
 */
#include "database/DataFilePath.h"

#include <cstdlib>

#include "database/DataFile.h"

namespace gandelor {

std::filesystem::path DataFilePath() {
    const char* named = std::getenv("GANDELOR_DATA");
    // A variable set to nothing counts as unset; it would otherwise give an empty path.
    if (named == nullptr || *named == '\0') return std::filesystem::path(DataFileName);
    return named;
}

}  // namespace gandelor
