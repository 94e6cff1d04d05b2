#include "batch/BatchCommand.h"

namespace gandelor {

BatchCommand BatchCommandOf(std::string_view parameter) {
    if (parameter.empty()) return BatchCommand::Unknown;
    switch (parameter.front()) {
        case 'B':
        case 'b':
            return BatchCommand::Begin;
        case 'E':
        case 'e':
            return BatchCommand::End;
        case 'I':
        case 'i':
            return BatchCommand::HiddenMessage;
        case 'K':
        case 'k':
            return BatchCommand::ShowZero;
        default:
            return BatchCommand::Unknown;
    }
}

}  // namespace gandelor
