/*
 * Runs a one-line input field from drawing it to returning the typed text. Each key read is a
 * paste, a deletion or a character, and the typed text and the logical column c change together,
 * so c stands just behind the last character. Enter ends the loop, after which the field is
 * redrawn without its underscores.
 */
#include "screen/LineInput.h"

#include <string>

#include "platform/Platform.h"

namespace gandelor {

namespace {

namespace Keys = platform::Keys;

constexpr std::size_t MaxPromptLength = 40;

bool IsCharacter(std::uint8_t byte) {
    return byte >= 32 && byte != Keys::AsciiDel.Code;
}

}  // namespace

std::string LineInput(int column, int row, int length, std::string_view prompt) {
    prompt = prompt.substr(0, MaxPromptLength);
    // The 1 is the blank after the prompt: column 4 and a prompt of 6 characters put the field at
    // column 11.
    const int fieldColumn = column + static_cast<int>(prompt.size()) + 1;
    const auto fieldLength = static_cast<std::size_t>(length);

    platform::GotoXY(column, row);
    platform::Write(prompt);
    platform::Write(" ");
    platform::Write(std::string(fieldLength, '_'));
    int c = fieldColumn;  // logical column: beyond 80 it continues in the next row
    platform::GotoXY(c, row);

    std::string text;
    const auto typeIn = [&](std::uint8_t character) {
        // Control characters and whatever exceeds the field are dropped silently, for typed and
        // pasted input alike.
        if (!IsCharacter(character) || text.size() >= fieldLength) return;
        text.push_back(static_cast<char>(character));
        platform::Write(std::string(1, static_cast<char>(character)));
        ++c;
    };
    for (platform::PcKey key = platform::ReadPcKey(); key != Keys::Enter;
         key = platform::ReadPcKey()) {
        if (key == Keys::Paste) {
            // Pasted text is typed in as far as the field has room, its line ends ending nothing.
            for (const char pasted : platform::PastedText())
                typeIn(static_cast<std::uint8_t>(pasted));
        } else if (key == Keys::Backspace || key == Keys::AsciiDel) {
            if (text.empty()) continue;
            // The last character stands at c - 1, so it lies in the next row once c is above 81.
            // From c = 82 it is at logical column 81: column 81 - 80 = 1, and 80 % 79 = 1 row
            // down.
            const int wrap = c > 81 ? 80 : 0;
            text.pop_back();
            --c;
            platform::GotoXY(c - wrap, row + wrap % 79);
            platform::Write("_");
            platform::GotoXY(c - wrap, row + wrap % 79);
        } else if (!key.Extended) {  // a function or cursor key is no typing
            typeIn(key.Code);
        }
    }

    platform::GotoXY(column, row);
    platform::Write(prompt);
    platform::Write(" ");
    // Blanks wipe the unused underscores before the text is written over them.
    platform::Write(std::string(fieldLength, ' '));
    platform::GotoXY(fieldColumn, row);
    platform::Write(text);
    return text;
}

}  // namespace gandelor
