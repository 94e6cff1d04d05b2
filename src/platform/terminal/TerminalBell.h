#pragma once
// The terminal's bell standing in for the PC's speaker. The Linux console can give its bell the
// tone's pitch and length; other terminals have one sound.

#include <string>

#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {

class TerminalBell {
  public:
    explicit TerminalBell(const Terminfo& terminfo);

    std::string Ring(int hertz, int milliseconds) const;
    // Back to the console's own pitch and length.
    std::string Reset() const;

  private:
    std::string bell_;
    bool linuxConsole_;
};

}  // namespace gandelor::platform
