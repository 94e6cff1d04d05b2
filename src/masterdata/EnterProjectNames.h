#pragma once

namespace gandelor {

// F3: appends one project name at the end of the list, or removes the last one, pass by pass.
void EnterProjectNames();

}  // namespace gandelor
