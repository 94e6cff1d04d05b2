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

TEST(Cp437, GlyphsShowEveryByteControlBytesToo) {
    EXPECT_EQ(Cp437GlyphsToUtf8(std::string_view("a\r\n\x1b\x07\x00\x81", 7)),
              "a\u266a\u25d9\u2190\u2022 \u00fc");
}

// Only the screen of a run in euro shows the euro cell as U+20AC; a run in DM shows the PC's
// glyph there, text elsewhere and typed input keep it always, and every other byte keeps its
// glyph on the screen.
TEST(Cp437, TheScreenShowsTheEuroCellInEuroAndEveryOtherByteAsThePC) {
    for (const bool euro : {true, false}) {
        ShowEuroCell(euro);
        for (int byte = 0; byte < 256; ++byte) {
            const auto b = static_cast<std::uint8_t>(byte);
            const char32_t expected = euro && b == 0x7F ? U'\u20AC' : Cp437ToUnicode(b);
            EXPECT_EQ(ScreenGlyph(b), expected) << byte << (euro ? " in euro" : " in DM");
        }
    }
    EXPECT_EQ(Cp437GlyphsToUtf8(std::string(1, EuroCell)), "\u2302");
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);
}

}  // namespace
}  // namespace gandelor::platform
