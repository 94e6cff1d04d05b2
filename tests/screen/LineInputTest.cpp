#include "screen/LineInput.h"

#include <cstring>
#include <utility>

#include "VirtualMachine.h"

namespace gandelor {
namespace {

using test::VirtualMachineTest;

class LineInputTest : public VirtualMachineTest {
  protected:
    // Types the keys ("\0K" stands for an extended key) and returns the text.
    std::string Type(std::string_view keys, int column, int row, int length,
                     std::string_view prompt) {
        Machine.TypeKeys(keys);
        Machine.TypeKeys("\r");
        return LineInput(column, row, length, prompt);
    }
};

TEST_F(LineInputTest, KeyScriptsGiveTheirText) {
    using namespace std::string_literals;
    const struct {
        std::string keys;
        int length;
        std::string text;
    } cases[] = {
        {"", 40, ""},
        {"Bau", 40, "Bau"},
        {"123", 2, "12"},    // a full field takes no more
        {"12\b3", 2, "13"},  // Backspace frees a cell
        {"\b\x7f"
         "ab\x7f",
         4, "a"},  // DEL as Backspace; both ignored when empty
        {"\x1b"
         "a\x01",
         4, "a"},  // control bytes do nothing
        {"\x84"
         "rger",
         10, "\x84rger"},
        {"a\0Kb\0\x48"s, 10, "ab"},  // cursor keys are not typed as their scan codes
    };
    for (const auto& c : cases) {
        platform::ClearScreen();
        EXPECT_EQ(Type(c.keys, 2, 5, c.length, "Name"), c.text) << test::Utf8(c.keys);
    }
}

TEST_F(LineInputTest, FieldShowsUnderscoresWhileTypingAndThePromptWithTextAfterEnter) {
    Machine.TypeKeys("ab");
    EXPECT_THROW(LineInput(2, 5, 4, "Satz"), platform::ScriptExhausted);
    EXPECT_EQ(TextAt(2, 5, 10), "Satz ab__ ");
    EXPECT_EQ(Machine.Video().CursorColumn(), 9);

    platform::ClearScreen();
    EXPECT_EQ(Type("ab", 2, 5, 4, "Satz"), "ab");
    EXPECT_EQ(TextAt(2, 5, 10), "Satz ab   ");
}

TEST_F(LineInputTest, PromptIsCutTo40Characters) {
    const std::string prompt = std::string(40, 'p') + "QRSTU";
    EXPECT_EQ(Type("x", 1, 3, 3, prompt), "x");
    EXPECT_EQ(TextAt(1, 3, 44), std::string(40, 'p') + " x  ");
}

TEST_F(LineInputTest, FieldThatRunsPastColumn80ContinuesInTheNextRow) {
    // Prompt at 70 ("abcde" + blank) puts the field at column 76: cells 76..80, then 1..5 below.
    Machine.TypeKeys("1234567");
    Machine.TypeKeys("\b\b\b");
    EXPECT_THROW(LineInput(70, 5, 10, "abcde"), platform::ScriptExhausted);
    EXPECT_EQ(TextAt(76, 5, 5), "1234_");
    EXPECT_EQ(TextAt(1, 6, 5), "_____");
    EXPECT_EQ(Machine.Video().CursorColumn(), 80);
    EXPECT_EQ(Machine.Video().CursorRow(), 5);
}

TEST_F(LineInputTest, APasteIsTypedInAsFarAsTheFieldHasRoomAndItsLineEndsEndNothing) {
    for (const auto& [length, text] : {std::pair{10, "abcdef"}, std::pair{3, "abc"}}) {
        platform::ClearScreen();
        Machine.TypeKeys("a");
        Machine.Paste("bc\r\nde");
        EXPECT_EQ(Type("f", 2, 5, length, "Name"), text);
        EXPECT_EQ(TextAt(7, 5, length), text + std::string(length - std::strlen(text), ' '));
    }
}

}  // namespace
}  // namespace gandelor
