/*
 * Holds BuildKeyTable to a hand-written list of terminal byte sequences and the PC keys they stand
 * for. ExpectedTable expands the two row lists into one map from bytes to key, adding the
 * ESC-prefixed forms and the modifier digits. The test then compares in both directions: each
 * binding of the built table must be in the map, and each map entry must be in the table. Finally
 * it feeds every expected sequence through one KeyDecoder, so the table is also proven in use and
 * not just as data.
 */
#include "platform/terminal/KeyTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/Terminfo.h"

namespace gandelor::platform {
namespace {

// The PC keys are written out here, not derived the way the table derives them, so that one wrong
// code in a row (Shift-F6 read as Shift-F7 deletes a billing mark) shows.
constexpr PcKey Ext(std::uint8_t scanCode) {
    // The flag keeps extended keys apart from characters with the same code: Ext(72) is cursor up,
    // while Typed('H') is also code 72 but not extended.
    return {scanCode, true};
}
constexpr PcKey Typed(char character) {
    // The cast is needed because braces refuse the narrowing from a plain char, which may be
    // signed, to an unsigned byte.
    return {static_cast<std::uint8_t>(character), false};
}

// A sequence, its key, and that key's Alt form when the sequence follows an ESC (none: the ESC
// stays the Esc key).
struct Plain {
    std::string_view Bytes;
    PcKey Key;
    // Without a value ExpectedTable adds no ESC-prefixed entry, so a table that binds one anyway
    // fails as an unknown sequence.
    std::optional<PcKey> AfterEsc;
};
// Several sequences lead to one key because terminals differ in what they send. The Alt code is
// the plain code plus 80 for the cursor block (72 gives 152) and plus 45 for F1 to F10 (59 gives
// 104). The console's Shift rows give the Alt code of the same function key, so Alt replaces Shift
// there: 86 for Shift-F3 becomes 106, not a code of its own. The numbers inside the sequences have
// gaps (15 is followed by 17, 26 by 28), so they can't be turned into codes by one fixed offset.
const Plain PlainRows[] = {
    {"\033[A", Ext(72), Ext(152)},
    {"\033OA", Ext(72), Ext(152)},
    {"\033[B", Ext(80), Ext(160)},
    {"\033OB", Ext(80), Ext(160)},
    {"\033[C", Ext(77), Ext(157)},
    {"\033OC", Ext(77), Ext(157)},
    {"\033[D", Ext(75), Ext(155)},
    {"\033OD", Ext(75), Ext(155)},
    {"\033[H", Ext(71), Ext(151)},
    {"\033OH", Ext(71), Ext(151)},
    {"\033[1~", Ext(71), Ext(151)},
    {"\033[7~", Ext(71), Ext(151)},
    {"\033[F", Ext(79), Ext(159)},
    {"\033OF", Ext(79), Ext(159)},
    {"\033[4~", Ext(79), Ext(159)},
    {"\033[8~", Ext(79), Ext(159)},
    {"\033[2~", Ext(82), Ext(162)},
    {"\033[3~", Ext(83), Ext(163)},
    {"\033[5~", Ext(73), Ext(153)},
    {"\033[6~", Ext(81), Ext(161)},
    // F1..F10
    {"\033OP", Ext(59), Ext(104)},
    {"\033[11~", Ext(59), Ext(104)},
    {"\033[[A", Ext(59), Ext(104)},
    {"\033OQ", Ext(60), Ext(105)},
    {"\033[12~", Ext(60), Ext(105)},
    {"\033[[B", Ext(60), Ext(105)},
    {"\033OR", Ext(61), Ext(106)},
    {"\033[13~", Ext(61), Ext(106)},
    {"\033[[C", Ext(61), Ext(106)},
    {"\033OS", Ext(62), Ext(107)},
    {"\033[14~", Ext(62), Ext(107)},
    {"\033[[D", Ext(62), Ext(107)},
    {"\033[15~", Ext(63), Ext(108)},
    {"\033[[E", Ext(63), Ext(108)},
    {"\033[17~", Ext(64), Ext(109)},
    {"\033[18~", Ext(65), Ext(110)},
    {"\033[19~", Ext(66), Ext(111)},
    {"\033[20~", Ext(67), Ext(112)},
    {"\033[21~", Ext(68), Ext(113)},
    // The Linux console's Shift-F3..Shift-F10
    {"\033[25~", Ext(86), Ext(106)},
    {"\033[26~", Ext(87), Ext(107)},
    {"\033[28~", Ext(88), Ext(108)},
    {"\033[29~", Ext(89), Ext(109)},
    {"\033[31~", Ext(90), Ext(110)},
    {"\033[32~", Ext(91), Ext(111)},
    {"\033[33~", Ext(92), Ext(112)},
    {"\033[34~", Ext(93), Ext(113)},
    // The keypad in application mode
    {"\033OM", Typed('\r'), std::nullopt},
    {"\033Oj", Typed('*'), std::nullopt},
    {"\033Ok", Typed('+'), std::nullopt},
    {"\033Ol", Typed(','), std::nullopt},
    {"\033Om", Typed('-'), std::nullopt},
    {"\033On", Typed('.'), std::nullopt},
    {"\033Oo", Typed('/'), std::nullopt},
    {"\033Op", Typed('0'), std::nullopt},
    {"\033Oq", Typed('1'), std::nullopt},
    {"\033Or", Typed('2'), std::nullopt},
    {"\033Os", Typed('3'), std::nullopt},
    {"\033Ot", Typed('4'), std::nullopt},
    {"\033Ou", Typed('5'), std::nullopt},
    {"\033Ov", Typed('6'), std::nullopt},
    {"\033Ow", Typed('7'), std::nullopt},
    {"\033Ox", Typed('8'), std::nullopt},
    {"\033Oy", Typed('9'), std::nullopt},
};

// A sequence with xterm's modifier parameter in place of "_", the key with Shift, Ctrl, Alt, and
// with any of them after an ESC.
struct Modified {
    std::string_view Bytes;
    PcKey Shift, Control, Alt, AfterEsc;
};
// Function keys have a code for each modifier: F1 is 59, with Shift 84, Ctrl 94 and Alt 104. The
// cursor block keeps its plain code whatever the parameter says, and only a leading ESC gives it
// the Alt code, so the Alt and AfterEsc columns differ in those rows.
const Modified ModifiedRows[] = {
    {"\033[1;_A", Ext(72), Ext(72), Ext(72), Ext(152)},
    {"\033[1;_B", Ext(80), Ext(80), Ext(80), Ext(160)},
    {"\033[1;_C", Ext(77), Ext(77), Ext(77), Ext(157)},
    {"\033[1;_D", Ext(75), Ext(75), Ext(75), Ext(155)},
    {"\033[1;_H", Ext(71), Ext(71), Ext(71), Ext(151)},
    {"\033[1;_F", Ext(79), Ext(79), Ext(79), Ext(159)},
    {"\033[2;_~", Ext(82), Ext(82), Ext(82), Ext(162)},
    {"\033[3;_~", Ext(83), Ext(83), Ext(83), Ext(163)},
    {"\033[5;_~", Ext(73), Ext(73), Ext(73), Ext(153)},
    {"\033[6;_~", Ext(81), Ext(81), Ext(81), Ext(161)},
    {"\033[1;_P", Ext(84), Ext(94), Ext(104), Ext(104)},
    {"\033O_P", Ext(84), Ext(94), Ext(104), Ext(104)},
    {"\033[1;_Q", Ext(85), Ext(95), Ext(105), Ext(105)},
    {"\033O_Q", Ext(85), Ext(95), Ext(105), Ext(105)},
    {"\033[1;_R", Ext(86), Ext(96), Ext(106), Ext(106)},
    {"\033O_R", Ext(86), Ext(96), Ext(106), Ext(106)},
    {"\033[1;_S", Ext(87), Ext(97), Ext(107), Ext(107)},
    {"\033O_S", Ext(87), Ext(97), Ext(107), Ext(107)},
    {"\033[15;_~", Ext(88), Ext(98), Ext(108), Ext(108)},
    {"\033[17;_~", Ext(89), Ext(99), Ext(109), Ext(109)},
    {"\033[18;_~", Ext(90), Ext(100), Ext(110), Ext(110)},
    {"\033[19;_~", Ext(91), Ext(101), Ext(111), Ext(111)},
    {"\033[20;_~", Ext(92), Ext(102), Ext(112), Ext(112)},
    {"\033[21;_~", Ext(93), Ext(103), Ext(113), Ext(113)},
};

// Parameter 2..8 is 1 + (1 Shift, 2 Alt, 4 Ctrl); the PC gives Alt before Ctrl before Shift.
PcKey WithParameter(const Modified& row, int parameter) {
    // Example: 6 is 1 + 1 + 4, Shift with Ctrl, and gives the Ctrl key. The default takes 3, 4, 7
    // and 8, the values that contain the 2 for Alt.
    switch (parameter) {
        case 2:
            return row.Shift;
        case 5:
        case 6:
            return row.Control;
        default:
            return row.Alt;
    }
}

// A map keeps the first entry for a key and drops later ones silently, so the bytes must be unique
// across both lists.
std::map<std::string, PcKey> ExpectedTable() {
    std::map<std::string, PcKey> expected;
    for (const Plain& row : PlainRows) {
        expected.emplace(row.Bytes, row.Key);
        if (row.AfterEsc) expected.emplace("\033" + std::string(row.Bytes), *row.AfterEsc);
    }
    for (const Modified& row : ModifiedRows) {
        for (int parameter = 2; parameter <= 8; ++parameter) {
            std::string bytes(row.Bytes);
            // One character is overwritten in place, which works because the parameter stays a
            // single digit. Every Modified row must contain the underscore, or the index is out of
            // range. With 5, the first F1 row becomes ESC[1;5P with code 94, and 104 after another
            // ESC.
            bytes[bytes.find('_')] = static_cast<char>('0' + parameter);
            expected.emplace(bytes, WithParameter(row, parameter));
            expected.emplace("\033" + bytes, row.AfterEsc);
        }
    }
    return expected;
}

// Raw ESC bytes in a failure message would be acted on by the terminal that shows it.
std::string Printable(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) out += byte == '\033' ? std::string("ESC") : std::string(1, byte);
    return out;
}

// "dumb" has no key capabilities: its table is our own sequences alone.
TEST(KeyTable, EveryOwnSequenceGivesItsPcKey) {
    const std::map<std::string, PcKey> expected = ExpectedTable();
    const KeyTable table = BuildKeyTable(Terminfo("dumb"));
    std::map<std::string, PcKey> built;
    for (const KeyBinding& binding : table) {
        SCOPED_TRACE(Printable(binding.Sequence));
        EXPECT_TRUE(built.emplace(binding.Sequence, binding.Key).second) << "bound twice";
        const auto row = expected.find(binding.Sequence);
        // This has to be an ASSERT, since the next lines dereference the iterator.
        ASSERT_NE(row, expected.end()) << "a sequence this test does not know";
        EXPECT_EQ(binding.Key.Code, row->second.Code);
        EXPECT_EQ(binding.Key.Extended, row->second.Extended);
    }
    KeyDecoder decoder(table);
    for (const auto& [bytes, key] : expected) {
        SCOPED_TRACE(Printable(bytes));
        EXPECT_TRUE(built.contains(bytes)) << "missing from the table";
        // The decoder is shared by all sequences, so bytes left over from one would spoil the
        // next.
        decoder.Feed(bytes);
        const auto event = decoder.Next();
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(std::get<PcKey>(*event).Bytes(), key.Bytes());
    }
}

}  // namespace
}  // namespace gandelor::platform
