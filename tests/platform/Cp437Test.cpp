#include "platform/Cp437.h"

#include <gtest/gtest.h>

namespace gandelor::platform {
namespace {

TEST(Cp437, UmlautsAndFrameCharactersMapToTheirGlyphs) {
    EXPECT_EQ(Cp437ToUnicode(0x84), U'ä');
    EXPECT_EQ(Cp437ToUnicode(0xE1), U'ß');
    EXPECT_EQ(Cp437ToUnicode(0xC9), U'╔');
    EXPECT_EQ(Cp437ToUnicode(0xC4), U'─');
    EXPECT_EQ(Cp437ToUtf8("M\x81nchen \xCD"), "München ═");
}

TEST(Cp437, EveryUpperByteComesBackFromItsGlyph) {
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
    EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
}

TEST(Cp437, TextKeepsControlBytes) {
    EXPECT_EQ(Cp437ToUtf8("a\r\n\x1b"), "a\r\n\x1b");
}

}  // namespace
}  // namespace gandelor::platform
