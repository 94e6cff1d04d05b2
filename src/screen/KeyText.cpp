/*
 * Packs key presses into strings of one or two characters.
 */
#include "screen/KeyText.h"

#include "platform/Platform.h"

namespace gandelor {

KeyText ExtendedKey(ScanCode code) {
    return KeyText{'\0', static_cast<char>(code)};
}

KeyText ReadKeyText() {
    // Parentheses mean one copy of the character; braces would build a two-character string.
    KeyText key(1, static_cast<char>(platform::ReadKey()));
    if (key[0] == '\0') key.push_back(static_cast<char>(platform::ReadKey()));
    return key;
}

}  // namespace gandelor
