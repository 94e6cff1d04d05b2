#pragma once

namespace gandelor {

// F4: replaces the name of one listed project, pass by pass.
void EditProjectNames();

}  // namespace gandelor
