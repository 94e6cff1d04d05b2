#pragma once
// F8: the report of one project, to the screen or to the printer as F9 has chosen.

namespace gandelor {

void ProjectReport();

}  // namespace gandelor
