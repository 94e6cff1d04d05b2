/*
 * Turns the first character of a parameter into a command; whatever is not listed, an empty
 * parameter included, becomes Unknown.
 */
#include "batch/BatchCommand.h"

namespace gandelor {

BatchCommand BatchCommandOf(std::string_view parameter) {
    // Calling front() on an empty view is undefined, so this test comes first.
    if (parameter.empty()) return BatchCommand::Unknown;
    const char letter = parameter.front();
    switch (letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter) {
        case 'B':
            return BatchCommand::Begin;
        case 'E':
            return BatchCommand::End;
        case 'I':
            return BatchCommand::HiddenMessage;
        case 'K':
            return BatchCommand::ShowZero;
        default:
            return BatchCommand::Unknown;
    }
}

}  // namespace gandelor
