/*
 * Feeds raw terminal bytes to a decoder and checks the events that Next hands out: PC keys, pastes
 * and mouse reports. Feed accepts input cut at any point. Waiting tells that an unfinished
 * beginning is held back until more bytes come or the escape delay ends, and Expire stands for the
 * end of that delay and settles what is held. Most cases are rows of terminal type, input and
 * expected key bytes, each run in one piece and byte by byte.
 */
#include "platform/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {
namespace {

// The type matters because the same form can mean different keys: ESC A is cursor up on a vt52,
// while ESC Q on xterm-256color is Alt-Q.
KeyDecoder DecoderFor(const std::string& terminalType) {
    return KeyDecoder(BuildKeyTable(Terminfo(terminalType)));
}

// Keys and pastes share one string, so their order among each other is checked; mouse reports go
// to a list of their own, so their order relative to keys is not.
struct Decoded {
    std::string Keys;  // the bytes ReadKey hands out; a paste as "<paste>"
    std::vector<MouseReport> Mouse;
    std::vector<std::string> Pastes;
};

// Takes events until Next has none ready. This empties the decoder's queue, so a later call on the
// same decoder gives only what has completed since.
Decoded Collect(KeyDecoder& decoder) {
    Decoded decoded;
    while (const auto event = decoder.Next()) {
        if (const auto* key = std::get_if<PcKey>(&*event)) {
            decoded.Keys += key->Bytes();
        } else if (const auto* paste = std::get_if<Paste>(&*event)) {
            decoded.Keys += "<paste>";
            decoded.Pastes.push_back(paste->Text);
        } else {
            // What is neither key nor paste must be a mouse report; std::get would throw for any
            // other kind of event.
            decoded.Mouse.push_back(std::get<MouseReport>(*event));
        }
    }
    return decoded;
}

// Builds the string from single characters, because a literal starting with a NUL would convert to
// an empty string. Extended(59), for example, is the two bytes 0 and 59 of F1.
std::string Extended(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

struct KeyCase {
    const char* Terminal;
    std::string Bytes;
    std::string Keys;
};

// GoogleTest prints a failing case through this operator. Control and non-ASCII bytes are spelled
// out, so that an escape sequence does not act on the terminal showing the log.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    out << c.Terminal << ": ";
    for (const char byte : c.Bytes) {
        // Where char is signed, a byte such as 0xC3 would be negative and print as ffffffc3
        // without this cast.
        const auto value = static_cast<unsigned char>(byte);
        if (value == 27)
            out << "ESC ";
        else if (value < 32 || value > 126)
            out << "\\x" << std::hex << static_cast<int>(value) << std::dec << ' ';
        else
            out << byte << ' ';
    }
    return out;
}

class KeySequences : public ::testing::TestWithParam<KeyCase> {};

// The input must be settled without Expire, so a case in these tables may not end in something
// that could go on, such as a lone ESC; such endings have tests of their own below.
TEST_P(KeySequences, GiveThePcCodesWithoutWaiting) {
    KeyDecoder decoder = DecoderFor(GetParam().Terminal);
    decoder.Feed(GetParam().Bytes);
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(Collect(decoder).Keys, GetParam().Keys);
}

// Expire is not called between the bytes, so ESC and 'q' fed apart still make Alt-Q, as if they
// had come in one burst.
TEST_P(KeySequences, GiveTheSameCodesWhenEveryByteArrivesOnItsOwn) {
    KeyDecoder decoder = DecoderFor(GetParam().Terminal);
    for (const char byte : GetParam().Bytes) decoder.Feed(std::string(1, byte));
    EXPECT_EQ(Collect(decoder).Keys, GetParam().Keys);
}

// The number after the semicolon is the modifier: for F1 (59), 2 is Shift and gives 84, 5 is Ctrl
// and gives 94, 3 is Alt and gives 104. The other function keys count on from there, so Alt-F7 is
// 104 + 6 = 110. With Ctrl and Alt together Alt wins. Cursor keys with Shift or Ctrl give their
// plain code, and the keypad's ESC O forms give the characters on its keys.
INSTANTIATE_TEST_SUITE_P(
    XtermAndVte, KeySequences,
    ::testing::Values(KeyCase{"xterm-256color", "\033OP", Extended(59)},
                      KeyCase{"xterm-256color", "\033[1;2P", Extended(84)},
                      KeyCase{"xterm-256color", "\033[1;5P", Extended(94)},
                      KeyCase{"xterm-256color", "\033[1;3P", Extended(104)},
                      KeyCase{"xterm-256color", "\033[1;2Q", Extended(85)},
                      KeyCase{"xterm-256color", "\033[21~", Extended(68)},
                      KeyCase{"xterm-256color", "\033[18;2~", Extended(90)},
                      KeyCase{"xterm-256color", "\033[17;2~", Extended(89)},
                      KeyCase{"xterm-256color", "\033[19;2~", Extended(91)},
                      KeyCase{"xterm-256color", "\033[18;3~", Extended(110)},
                      KeyCase{"xterm-256color", "\033[21;5~", Extended(103)},
                      KeyCase{"xterm-256color", "\033[1;7P", Extended(104)},  // Ctrl-Alt
                      KeyCase{"xterm-256color", "\033OA\033OB\033OD\033OC",
                              Extended(72) + Extended(80) + Extended(75) + Extended(77)},
                      KeyCase{"xterm-256color", "\033[A\033[1;5B\033[1;2D",
                              Extended(72) + Extended(80) + Extended(75)},
                      KeyCase{"xterm-256color", "\033OH\033OF\033[H\033[F",
                              Extended(71) + Extended(79) + Extended(71) + Extended(79)},
                      KeyCase{"xterm-256color", "\033[5~\033[6~\033[2~\033[3~",
                              Extended(73) + Extended(81) + Extended(82) + Extended(83)},
                      KeyCase{"xterm-256color", "\r\x7f\b\t\x03", "\r\x7f\b\t\x03"},
                      KeyCase{"xterm-256color", "\033OM\033Oq\033On", "\r1."},
                      // F11 and F12 are no keys of the system: dropped, not typed.
                      KeyCase{"xterm", "\033[23~\033[24~", ""}));

// Here the modifier may stand directly after ESC O: ESC O 3 Q is Alt-F2, 104 + 1 = 105. The xterm
// forms must be understood under screen too, although its terminfo entry does not list them.
INSTANTIATE_TEST_SUITE_P(
    KonsoleTmuxScreen, KeySequences,
    ::testing::Values(KeyCase{"xterm-256color", "\033O2P", Extended(84)},  // older Konsole
                      KeyCase{"xterm-256color", "\033O3Q", Extended(105)},
                      KeyCase{"tmux-256color", "\033[1;2P", Extended(84)},
                      KeyCase{"tmux-256color", "\033[1;3P", Extended(104)},
                      KeyCase{"tmux-256color", "\033[1~\033[4~", Extended(71) + Extended(79)},
                      // screen's entry knows no modified function keys.
                      KeyCase{"screen", "\033[1;2P", Extended(84)},
                      KeyCase{"screen", "\033[18;2~", Extended(90)},
                      KeyCase{"screen", "\033OP\033[21~", Extended(59) + Extended(68)}));

// ESC [ 23 ~ is Shift-F1 on the console but F11 on xterm, where it is dropped, so the terminal's
// own meaning has to win. Shifted keys count on from 84: ESC [ 32 ~ is Shift-F8, 84 + 7 = 91.
INSTANTIATE_TEST_SUITE_P(
    LinuxConsole, KeySequences,
    ::testing::Values(
        KeyCase{"linux", "\033[[A", Extended(59)}, KeyCase{"linux", "\033[[E", Extended(63)},
        KeyCase{"linux", "\033[21~", Extended(68)},
        KeyCase{"linux", "\033[23~", Extended(84)},  // Shift-F1
        KeyCase{"linux", "\033[24~", Extended(85)}, KeyCase{"linux", "\033[25~", Extended(86)},
        KeyCase{"linux", "\033[32~", Extended(91)}, KeyCase{"linux", "\033[34~", Extended(93)},
        // The console's Shift-F3 under another type, e.g. in screen on the console.
        KeyCase{"xterm-256color", "\033[25~", Extended(86)},
        KeyCase{"linux", "\033[1~\033[4~\033[A", Extended(71) + Extended(79) + Extended(72)}));

// Typed UTF-8 becomes code page 437 bytes. Among the invalid input, 0xC0 0xAF is an overlong form,
// 0xED 0xA0 0x80 a surrogate and 0xF4 0x90 0x80 0x80 lies above U+10FFFF. A control byte inside a
// sequence, as in ESC [ 1 ; 2 followed by 0x01, ends the sequence and is kept as a key.
INSTANTIATE_TEST_SUITE_P(
    TypedText, KeySequences,
    ::testing::Values(KeyCase{"xterm-256color", "a\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f",
                              "a\x84\x94\x81\xe1"},
                      KeyCase{"xterm-256color", "\xc3\x84\xc3\x96\xc3\x9c", "\x8e\x99\x9a"},
                      KeyCase{"xterm-256color", "\xe2\x94\x80", "\xc4"},  // a box character
                      // Unknown sequences vanish whole, and the key after them stays.
                      KeyCase{"xterm-256color", "\033[99xa\033O5zb", "ab"},
                      KeyCase{"xterm-256color", "\033[1;2\x01", "\x01"},
                      // Malformed mouse reports go whole, up to their final byte.
                      KeyCase{"xterm-256color", "\033[<0;-5;-7Mk", "k"},
                      KeyCase{"xterm-256color", "\033[<0;5:1;2;3Mk\033[<1;2;3xm", "km"},
                      // Invalid UTF-8 is dropped; the ASCII after it stays.
                      KeyCase{"xterm-256color", "\xff\xc3(\x80\xc0\xaf\xed\xa0\x80x", "(x"},
                      KeyCase{"xterm-256color", "\xf4\x90\x80\x80", ""},
                      // No code page 437 byte, or one that would act as a control key (U+2190
                      // is the PC's glyph for ESC).
                      KeyCase{"xterm-256color", "\xe2\x82\xac\xe2\x86\x90", ""}));

// Alt and a character: ESC and the character, in one burst, is the PC's Alt key of the key the
// character is on: extended, with that key's scan code.
INSTANTIATE_TEST_SUITE_P(
    AltKeys, KeySequences,
    ::testing::Values(
        KeyCase{"xterm-256color", "\033q\033w\033p\033[\033]",
                Extended(0x10) + Extended(0x11) + Extended(0x19) + Extended(0x1A) + Extended(0x1B)},
        KeyCase{"xterm-256color", "\033a\033d\033l\033;\033`",
                Extended(0x1E) + Extended(0x20) + Extended(0x26) + Extended(0x27) + Extended(0x29)},
        KeyCase{"xterm-256color", "\033z\033x\033m\033/\033\\",
                Extended(0x2C) + Extended(0x2D) + Extended(0x32) + Extended(0x35) + Extended(0x2B)},
        KeyCase{"xterm-256color", "\0331\0339\0330\033-\033=",
                Extended(0x78) + Extended(0x80) + Extended(0x81) + Extended(0x82) + Extended(0x83)},
        // With Shift held: the same key, the same code.
        KeyCase{"xterm-256color", "\033Q\033D\033M\033!\033)\033?",
                Extended(0x10) + Extended(0x20) + Extended(0x32) + Extended(0x78) + Extended(0x81) +
                    Extended(0x35)},
        KeyCase{"xterm-256color", "\033\x7f\033\b\033\r\033\t",
                Extended(0x0E) + Extended(0x0E) + Extended(0x1C) + Extended(0xA5)},
        // Alt and a function or cursor key: ESC, then the key's own sequence.
        KeyCase{"xterm-256color", "\033\033OP\033\033[1;2P\033\033[11~\033\033[21~",
                Extended(104) + Extended(104) + Extended(104) + Extended(113)},
        KeyCase{"xterm-256color", "\033\033[A\033\033OB\033\033[D\033\033[1;5C",
                Extended(152) + Extended(160) + Extended(155) + Extended(157)},
        KeyCase{"xterm-256color",
                "\033\033[H\033\033[F\033\033[5~\033\033[6~\033\033[2~\033\033[3~",
                Extended(151) + Extended(159) + Extended(153) + Extended(161) + Extended(162) +
                    Extended(163)},
        KeyCase{"linux", "\033\033[[A\033\033[25~", Extended(104) + Extended(106)},
        // A key without an Alt form after an ESC: Esc, then the key; an unknown one goes whole.
        KeyCase{"xterm-256color", "\033\033OM\033\033[24~\033\033[<0;5;5Mk", "\033\r\033\033k"},
        // A character without an Alt key: Esc, then the character.
        KeyCase{"xterm-256color", "\033 \033\xc3\xa4", "\033 \033\x84"},
        // A terminal's own ESC-letter keys come first: vt52's cursor up is ESC A.
        KeyCase{"vt52", "\033A\033a", Extended(72) + Extended(0x1E)}));

// Alt-[ and Alt-O, and an ESC before another, which might all begin longer sequences.
TEST(KeyDecoder, WhatBeginsSequencesIsKnownOnceNothingFollows) {
    KeyDecoder decoder = DecoderFor("xterm-256color");
    // One decoder takes all four beginnings, and nothing is collected in between, so the result
    // also shows that each Expire leaves nothing behind for the next.
    for (const std::string_view bytes : {"\033[", "\033O", "\033\033", "\033\033["}) {
        decoder.Feed(bytes);
        EXPECT_TRUE(decoder.Waiting());
        decoder.Expire();
    }
    // In order: Alt-[ is 0x1A, Alt-O is 0x18, two ESC are the Esc key twice, and ESC ESC [ is Esc
    // followed by Alt-[.
    EXPECT_EQ(Collect(decoder).Keys,
              Extended(0x1A) + Extended(0x18) + "\033\033" + "\033" + Extended(0x1A));
}

// Many of them (°, ½, «, ±, ², ·) start with the byte 0xC2.
TEST(KeyDecoder, EveryUpperHalfGlyphTypedAsUtf8GivesItsByte) {
    // The same decoder serves all 128 glyphs, so bytes left over from one would spoil the next.
    KeyDecoder byteByByte = DecoderFor("xterm-256color");
    std::string typed;
    std::string expected;
    // The counter is an int because an eight-bit one would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string utf8;
        AppendUtf8(utf8, Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << byte);
        for (const char part : utf8) byteByByte.Feed(std::string(1, part));
        EXPECT_EQ(Collect(byteByByte).Keys, std::string(1, static_cast<char>(byte)));
        typed += utf8;
        expected += static_cast<char>(byte);
    }
    KeyDecoder whole = DecoderFor("xterm-256color");
    // The same glyphs once more without any gap, which checks that each character ends where the
    // next begins.
    whole.Feed(typed);
    EXPECT_EQ(Collect(whole).Keys, expected);
}

TEST(KeyDecoder, LoneEscWaitsForTheEscapeDelayThenIsTheEscKey) {
    KeyDecoder decoder = DecoderFor("xterm-256color");
    decoder.Feed("\033");
    EXPECT_TRUE(decoder.Waiting());
    // Asking for events does not settle a held ESC; it stays held until Expire.
    EXPECT_EQ(Collect(decoder).Keys, "");
    decoder.Expire();
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(Collect(decoder).Keys, "\033");
}

TEST(KeyDecoder, SequenceCutInTheMiddleWaitsForItsRest) {
    KeyDecoder decoder = DecoderFor("xterm-256color");
    decoder.Feed("x\033[1;");
    // What is complete is handed out at once, although the bytes after it are still unfinished.
    EXPECT_EQ(Collect(decoder).Keys, "x");
    EXPECT_TRUE(decoder.Waiting());
    decoder.Feed("2P");
    EXPECT_EQ(Collect(decoder).Keys, Extended(84));
}

TEST(KeyDecoder, SequenceOrCharacterCutOffForGoodIsDroppedNotTyped) {
    KeyDecoder decoder = DecoderFor("xterm-256color");
    decoder.Feed("\033[1;2");
    // Unlike a lone ESC, ESC [ 1 ; 2 has no meaning as a key, so the end of the delay discards it;
    // the same goes for 0xC3, the first half of a two-byte character. The 'z' shows that neither
    // swallows the key typed next.
    decoder.Expire();
    decoder.Feed("\xc3");
    decoder.Expire();
    EXPECT_FALSE(decoder.Waiting());
    decoder.Feed("z");
    EXPECT_EQ(Collect(decoder).Keys, "z");
}

TEST(KeyDecoder, ANulByteIsCtrlAtAndLeavesTheNextKeyAlone) {
    KeyDecoder decoder = DecoderFor("xterm-256color");
    // The explicit length keeps the NUL in the string. It comes out as the pair 0, 3, so that the
    // D after it is not taken for the second byte of an extended key.
    decoder.Feed(std::string("\0D", 2));  // not F10 (0, 68)
    EXPECT_EQ(Collect(decoder).Keys, Extended(3) + "D");
}

TEST(KeyDecoder, EndlessSequenceIsDroppedUpToItsFinalByteWithoutBeingBuffered) {
    // Longer than two of the 4096-byte pieces fed below, so the decoder has to remember across
    // calls that it is discarding a sequence.
    const std::string digits(10'000, '7');
    for (const std::string& sequence : {"\033[<0;" + digits + ";5M", "\033[" + digits + "~",
                                        "\033[1;" + digits + ";-3;" + digits + "H"}) {
        KeyDecoder decoder = DecoderFor("xterm-256color");
        const std::string bytes = sequence + "k";
        for (std::size_t at = 0; at < bytes.size(); at += 4096)
            decoder.Feed(std::string_view(bytes).substr(at, 4096));
        EXPECT_FALSE(decoder.Waiting());
        const Decoded decoded = Collect(decoder);
        // The key right after the final byte must survive, and the first sequence, a mouse report
        // in form, must give no report at all.
        EXPECT_EQ(decoded.Keys, "k") << sequence.substr(0, 8);
        EXPECT_TRUE(decoded.Mouse.empty());
    }
}

TEST(KeyDecoder, APasteIsOneEventOfItsCharactersWithoutLineEnds) {
    // ESC [ 200 ~ and ESC [ 201 ~ enclose the paste. Inside it CR, LF, tab and 0x7F are dropped
    // and the UTF-8 letter becomes the byte 0x81; the x after the end is an ordinary key.
    const std::string bytes = "\033[200~M\xc3\xbcller\r\n\tGmbH\x7f\033[201~x";
    KeyDecoder whole = DecoderFor("xterm-256color");
    whole.Feed(bytes);
    KeyDecoder byteByByte = DecoderFor("xterm-256color");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        byteByByte.Feed(bytes.substr(i, 1));
        // Once begun, a paste waits for its end without the escape delay.
        if (i >= 5) {
            // Index 5 is the '~' that completes the six-byte opening sequence. From there on even
            // a partly received end mark must not ask for the delay.
            EXPECT_FALSE(byteByByte.Waiting()) << i;
        }
    }
    for (KeyDecoder* decoder : {&whole, &byteByByte}) {
        const Decoded decoded = Collect(*decoder);
        EXPECT_EQ(decoded.Keys, "<paste>x");
        EXPECT_EQ(decoded.Pastes, std::vector<std::string>{"M\x81llerGmbH"});
    }
}

TEST(KeyDecoder, AHugePasteKeepsOnlyWhatTheLongestFieldTakes) {
    KeyDecoder decoder = DecoderFor("xterm-256color");
    decoder.Feed("\033[200~");
    const std::string line = std::string(99, 'a') + "\n";
    for (int i = 0; i < 20'000; ++i) decoder.Feed(line);  // 2 MB
    // The end of the delay does not close an open paste; no event comes before the end mark.
    decoder.Expire();
    EXPECT_EQ(Collect(decoder).Keys, "");
    // The end mark is cut before its '~' and a cursor key follows in the same piece: both have to
    // be recognised even though most of the paste was thrown away.
    decoder.Feed("\033[201");
    decoder.Feed("~\033[A");
    const Decoded decoded = Collect(decoder);
    EXPECT_EQ(decoded.Keys, "<paste>" + Extended(72));
    // 20,000 lines bring 1,980,000 letters, of which Paste::MaxLength are kept; the line ends are
    // dropped and do not count towards them.
    EXPECT_EQ(decoded.Pastes, std::vector<std::string>{std::string(Paste::MaxLength, 'a')});
}

// Sets the members by name, so the expected reports do not depend on the order in which
// MouseReport declares them.
MouseReport Report(MouseAction action, int button, int column, int row) {
    MouseReport report;
    report.Action = action;
    report.Button = button;
    report.Column = column;
    report.Row = row;
    return report;
}

TEST(KeyDecoder, MouseReports) {
    struct MouseCase {
        const char* Form;
        const char* Terminal;
        std::string Bytes;
        std::string Keys;
        std::vector<MouseReport> Reports;
    };
    // In the SGR form a final M is a press and m a release, code 35 is motion and 64 the wheel. In
    // the X10 form '*' is 42 - 32 = column 10 and an apostrophe 39 - 32 = row 7; '#' is code 3, a
    // release, which names no button and is reported as 0; 0xFF gives the largest column, 223. In
    // the last case a huge column is limited to MaxCoordinate, a report with a number missing is
    // dropped, and position 0, 0 becomes 1, 1.
    const MouseCase cases[] = {
        {"SGR: motion, press and release, right button, wheel",
         "xterm-256color",
         "\033[<35;10;7M\033[<0;3;4M\033[<0;3;4m\033[<2;80;25M\033[<64;1;2M",
         "",
         {Report(MouseAction::Move, 0, 10, 7), Report(MouseAction::Press, 0, 3, 4),
          Report(MouseAction::Release, 0, 3, 4), Report(MouseAction::Press, 2, 80, 25),
          Report(MouseAction::Wheel, 0, 1, 2)}},
        // Each byte is the value plus 32; tmux's entry announces them with kmous=\E[M.
        {"X10 as tmux sends it",
         "screen",
         std::string("\033[M") + ' ' + '*' + '\'' + "\033[M#**" + "\033[MC" + '\xff' + '!',
         "",
         {Report(MouseAction::Press, 0, 10, 7), Report(MouseAction::Release, 0, 10, 10),
          Report(MouseAction::Move, 0, 223, 1)}},
        {"huge, malformed and zero coordinates",
         "xterm-256color",
         "\033[<35;99999999999999999999999;5M\033[<35;1Mk\033[<0;0;0M",
         "k",
         {Report(MouseAction::Move, 0, MouseReport::MaxCoordinate, 5),
          Report(MouseAction::Press, 0, 1, 1)}},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.Form);
        // Built from the case's own terminal type, because the X10 form is announced by the
        // terminfo entry.
        KeyDecoder decoder = DecoderFor(c.Terminal);
        decoder.Feed(c.Bytes);
        const Decoded decoded = Collect(decoder);
        EXPECT_EQ(decoded.Keys, c.Keys);
        EXPECT_EQ(decoded.Mouse, c.Reports);
    }
}

}  // namespace
}  // namespace gandelor::platform
