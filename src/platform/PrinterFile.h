#pragma once
// LPT1.PRN lies in the data file's folder, which may be shared with other users: it is created no
// wider than the data file, and a symbolic link of another user's under its name is not followed.
// A printer named by the user may be anything the user chooses.

#include <sys/types.h>

#include <string>

namespace gandelor::platform {

// The permissions LPT1.PRN is created with: the data file's, once it is loaded.
void SetDefaultPrinterFileMode(mode_t mode);

// The default printer file opened for appending, created when missing; -1 when it cannot be
// opened or is another user's link.
int OpenDefaultPrinterFile(const std::string& path);

}  // namespace gandelor::platform
