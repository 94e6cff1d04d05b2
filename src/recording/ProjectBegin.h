#pragma once

namespace gandelor {

// F1: stamps the PC clock as the begin of a new entry of a chosen project.
void ProjectBegin();

}  // namespace gandelor
