#pragma once
// Which byte sequence a terminal sends for which key of the PC: the terminal type's terminfo key
// capabilities, then the common forms that terminfo entries lack (modified function keys in the
// xterm and Konsole styles, the Linux console's shifted function keys, both cursor-key modes, the
// keypad in application mode), and each function or cursor key after an ESC as the PC's Alt key
// of it (ESC ESC O P is Alt-F1). Only the data lives here; KeyDecoder does the matching.

#include <optional>
#include <string>
#include <vector>

#include "platform/PcKeys.h"
#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {

struct KeyBinding {
    std::string Sequence;  // starts with ESC
    PcKey Key;
};

// Ordered by priority: where two bindings share a sequence, the first one holds.
using KeyTable = std::vector<KeyBinding>;

KeyTable BuildKeyTable(const Terminfo& terminfo);

// The PC's Alt key of a character as terminals send it, ESC and the character: an extended key
// with the scan code of the key the character is on (US layout). None for other characters.
std::optional<PcKey> AltKey(char character);

}  // namespace gandelor::platform
