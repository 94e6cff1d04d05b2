#pragma once

namespace gandelor {

// F2: stamps the moment the project was chosen as the end of its open entry, with a chosen rate.
void ProjectEnd();

}  // namespace gandelor
