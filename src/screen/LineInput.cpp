#include "screen/LineInput.h"

#include <string>

#include "platform/Platform.h"
#include "screen/KeyText.h"

namespace gandelor {

namespace {

constexpr std::size_t MaxPromptLength = 40;

bool IsCharacter(std::uint8_t byte) {
    return byte >= 32 && byte != Delete;
}

}  // namespace

std::string LineInput(int column, int row, int length, std::string_view prompt) {
    prompt = prompt.substr(0, MaxPromptLength);
    const int fieldColumn = column + static_cast<int>(prompt.size()) + 1;
    const auto fieldLength = static_cast<std::size_t>(length);

    platform::GotoXY(column, row);
    platform::Write(prompt);
    platform::Write(" ");
    platform::Write(std::string(fieldLength, '_'));
    int c = fieldColumn;  // logical column: beyond 80 it continues in the next row
    platform::GotoXY(c, row);

    std::string text;
    const auto typeIn = [&](std::uint8_t key) {
        if (!IsCharacter(key) || text.size() >= fieldLength) return;
        text.push_back(static_cast<char>(key));
        platform::Write(std::string(1, static_cast<char>(key)));
        ++c;
    };
    for (std::uint8_t key = platform::ReadKey(); key != Enter; key = platform::ReadKey()) {
        if (key == 0) {
            // A function or cursor key is one whole key that the field does not take; pasted
            // text is typed in as far as the field has room, its line ends ending nothing.
            if (platform::ReadKey() != platform::PasteScanCode) continue;
            for (const char pasted : platform::PastedText())
                typeIn(static_cast<std::uint8_t>(pasted));
        } else if (key == Backspace || key == Delete) {
            if (text.empty()) continue;
            const int wrap = c > 81 ? 80 : 0;
            text.pop_back();
            --c;
            platform::GotoXY(c - wrap, row + wrap % 79);
            platform::Write("_");
            platform::GotoXY(c - wrap, row + wrap % 79);
        } else {
            typeIn(key);
        }
    }

    platform::GotoXY(column, row);
    platform::Write(prompt);
    platform::Write(" ");
    platform::Write(std::string(fieldLength, ' '));
    platform::GotoXY(fieldColumn, row);
    platform::Write(text);
    return text;
}

}  // namespace gandelor
