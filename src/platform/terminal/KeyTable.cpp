#include "platform/terminal/KeyTable.h"

#include <string_view>
#include <utility>

namespace gandelor::platform {

namespace {

// A key before its modifiers: a function key F1..F10, whose code depends on Shift, Ctrl and Alt,
// or another key, which keeps its code whatever is held.
struct BaseKey {
    int Function = 0;
    PcKey Key{};
};
constexpr BaseKey F(int number) {
    return {number, {}};
}
constexpr BaseKey Fixed(PcKey key) {
    return {0, key};
}
constexpr BaseKey Character(char character) {
    return Fixed(CharacterKey(static_cast<std::uint8_t>(character)));
}

PcKey Resolve(BaseKey key, Modifier modifier) {
    return key.Function != 0 ? FunctionKey(key.Function, modifier) : key.Key;
}

// A sequence as terminals send it; "_" stands for xterm's modifier parameter 2..8.
struct Pattern {
    std::string_view Bytes;
    BaseKey Key;
    Modifier Held = Modifier::None;
};

using namespace Keys;

constexpr Pattern CommonForms[] = {
    // Cursor and editing keys in normal and application mode, plain and modified; the PC gives
    // the plain code whatever is held.
    {"\033[A", Fixed(Up)},
    {"\033OA", Fixed(Up)},
    {"\033[1;_A", Fixed(Up)},
    {"\033[B", Fixed(Down)},
    {"\033OB", Fixed(Down)},
    {"\033[1;_B", Fixed(Down)},
    {"\033[C", Fixed(Right)},
    {"\033OC", Fixed(Right)},
    {"\033[1;_C", Fixed(Right)},
    {"\033[D", Fixed(Left)},
    {"\033OD", Fixed(Left)},
    {"\033[1;_D", Fixed(Left)},
    {"\033[H", Fixed(Home)},
    {"\033OH", Fixed(Home)},
    {"\033[1;_H", Fixed(Home)},
    {"\033[1~", Fixed(Home)},
    {"\033[7~", Fixed(Home)},
    {"\033[F", Fixed(End)},
    {"\033OF", Fixed(End)},
    {"\033[1;_F", Fixed(End)},
    {"\033[4~", Fixed(End)},
    {"\033[8~", Fixed(End)},
    {"\033[2~", Fixed(Insert)},
    {"\033[2;_~", Fixed(Insert)},
    {"\033[3~", Fixed(Delete)},
    {"\033[3;_~", Fixed(Delete)},
    {"\033[5~", Fixed(PageUp)},
    {"\033[5;_~", Fixed(PageUp)},
    {"\033[6~", Fixed(PageDown)},
    {"\033[6;_~", Fixed(PageDown)},

    // Function keys: xterm, VTE and tmux (CSI 1 ; m P, CSI 15 ; m ~), Konsole's older form
    // (SS3 m P), rxvt (CSI 11 ~) and the Linux console (CSI [ A).
    {"\033OP", F(1)},
    {"\033[1;_P", F(1)},
    {"\033O_P", F(1)},
    {"\033[11~", F(1)},
    {"\033[[A", F(1)},
    {"\033OQ", F(2)},
    {"\033[1;_Q", F(2)},
    {"\033O_Q", F(2)},
    {"\033[12~", F(2)},
    {"\033[[B", F(2)},
    {"\033OR", F(3)},
    {"\033[1;_R", F(3)},
    {"\033O_R", F(3)},
    {"\033[13~", F(3)},
    {"\033[[C", F(3)},
    {"\033OS", F(4)},
    {"\033[1;_S", F(4)},
    {"\033O_S", F(4)},
    {"\033[14~", F(4)},
    {"\033[[D", F(4)},
    {"\033[15~", F(5)},
    {"\033[15;_~", F(5)},
    {"\033[[E", F(5)},
    {"\033[17~", F(6)},
    {"\033[17;_~", F(6)},
    {"\033[18~", F(7)},
    {"\033[18;_~", F(7)},
    {"\033[19~", F(8)},
    {"\033[19;_~", F(8)},
    {"\033[20~", F(9)},
    {"\033[20;_~", F(9)},
    {"\033[21~", F(10)},
    {"\033[21;_~", F(10)},

    // The Linux console's Shift-F3..Shift-F10. Its Shift-F1 and Shift-F2 send what xterm sends
    // for F11 and F12, so only its own terminfo entry may claim them.
    {"\033[25~", F(3), Modifier::Shift},
    {"\033[26~", F(4), Modifier::Shift},
    {"\033[28~", F(5), Modifier::Shift},
    {"\033[29~", F(6), Modifier::Shift},
    {"\033[31~", F(7), Modifier::Shift},
    {"\033[32~", F(8), Modifier::Shift},
    {"\033[33~", F(9), Modifier::Shift},
    {"\033[34~", F(10), Modifier::Shift},

    // The numeric keypad in application mode.
    {"\033OM", Fixed(Enter)},
    {"\033Oj", Character('*')},
    {"\033Ok", Character('+')},
    {"\033Ol", Character(',')},
    {"\033Om", Character('-')},
    {"\033On", Character('.')},
    {"\033Oo", Character('/')},
    {"\033Op", Character('0')},
    {"\033Oq", Character('1')},
    {"\033Or", Character('2')},
    {"\033Os", Character('3')},
    {"\033Ot", Character('4')},
    {"\033Ou", Character('5')},
    {"\033Ov", Character('6')},
    {"\033Ow", Character('7')},
    {"\033Ox", Character('8')},
    {"\033Oy", Character('9')},
};

struct Capability {
    const char* Name;
    BaseKey Key;
};

constexpr Capability EditingKeys[] = {
    {"kcuu1", Fixed(Up)},     {"kcud1", Fixed(Down)},   {"kcub1", Fixed(Left)},
    {"kcuf1", Fixed(Right)},  {"khome", Fixed(Home)},   {"kend", Fixed(End)},
    {"kpp", Fixed(PageUp)},   {"knp", Fixed(PageDown)}, {"kich1", Fixed(Insert)},
    {"kdch1", Fixed(Delete)}, {"kent", Fixed(Enter)},
};

// xterm's modifier parameter is 1 + (1 Shift, 2 Alt, 4 Ctrl); on the PC Alt wins over Ctrl and
// Ctrl over Shift.
Modifier ModifierOfParameter(int parameter) {
    const int held = parameter - 1;
    if (held & 2) return Modifier::Alt;
    if (held & 4) return Modifier::Control;
    if (held & 1) return Modifier::Shift;
    return Modifier::None;
}

void AddCapability(const Terminfo& terminfo, const std::string& name, PcKey key, KeyTable& table) {
    const auto sequence = terminfo.String(name.c_str());
    // Single bytes (a Backspace of ^H or ^?, an Enter of ^M) reach the program as they are.
    if (sequence && sequence->size() > 1 && sequence->front() == '\033')
        table.push_back({*sequence, key});
}

void AddFunctionKeys(const Terminfo& terminfo, KeyTable& table) {
    // xterm and its kin number the modified keys in groups of twelve (kf13 is Shift-F1, kf25
    // Ctrl-F1, kf49 Alt-F1); the Linux console and rxvt have twenty keys, the second ten being
    // Shift-F1..Shift-F10.
    const bool groupsOfTwelve = terminfo.String("kf49").has_value();
    const bool shiftedTen = !groupsOfTwelve && terminfo.String("kf20").has_value();
    const auto kf = [](int number) { return "kf" + std::to_string(number); };
    for (int n = 1; n <= 10; ++n) {
        AddCapability(terminfo, kf(n), FunctionKey(n), table);
        if (groupsOfTwelve) {
            AddCapability(terminfo, kf(12 + n), FunctionKey(n, Modifier::Shift), table);
            AddCapability(terminfo, kf(24 + n), FunctionKey(n, Modifier::Control), table);
            AddCapability(terminfo, kf(48 + n), FunctionKey(n, Modifier::Alt), table);
        } else if (shiftedTen) {
            AddCapability(terminfo, kf(10 + n), FunctionKey(n, Modifier::Shift), table);
        }
    }
}

void AddCommonForms(KeyTable& table) {
    for (const Pattern& pattern : CommonForms) {
        const auto placeholder = pattern.Bytes.find('_');
        if (placeholder == std::string_view::npos) {
            table.push_back({std::string(pattern.Bytes), Resolve(pattern.Key, pattern.Held)});
            continue;
        }
        for (int parameter = 2; parameter <= 8; ++parameter) {
            std::string sequence(pattern.Bytes);
            sequence[placeholder] = static_cast<char>('0' + parameter);
            table.push_back({sequence, Resolve(pattern.Key, ModifierOfParameter(parameter))});
        }
    }
}

// A row of the PC's keyboard, its characters alone or with Shift, whose scan codes follow each
// other from `First`. With Alt the PC gives the same scan code whatever Shift does.
struct KeyRow {
    std::string_view Characters;
    std::uint8_t First;
};

constexpr KeyRow AltRows[] = {
    {"1234567890-=", 0x78},  // with Alt the top row gives 0x78.., not its own codes 0x02..
    {"!@#$%^&*()_+", 0x78},
    {"qwertyuiop[]", 0x10},
    {"QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", 0x1E},
    {"ASDFGHJKL:\"~", 0x1E},
    {"\\", 0x2B},
    {"|", 0x2B},
    {"zxcvbnm,./", 0x2C},
    {"ZXCVBNM<>?", 0x2C},
    {"\x7f", 0x0E},  // Backspace, sent as DEL or as ^H
    {"\b", 0x0E},
    {"\r", 0x1C},
    {"\t", 0xA5},
};

constexpr std::pair<PcKey, PcKey> AltCursorKeys[] = {
    {Home, AltHome},     {Up, AltUp},         {PageUp, AltPageUp}, {Left, AltLeft},
    {Right, AltRight},   {End, AltEnd},       {Down, AltDown},     {PageDown, AltPageDown},
    {Insert, AltInsert}, {Delete, AltDelete},
};

// The PC's Alt key of a function or cursor key; Alt wins over Shift and Ctrl held with it.
std::optional<PcKey> AltOfKey(PcKey key) {
    for (int number = 1; number <= 10; ++number)
        for (const Modifier held :
             {Modifier::None, Modifier::Shift, Modifier::Control, Modifier::Alt})
            if (key == FunctionKey(number, held)) return FunctionKey(number, Modifier::Alt);
    for (const auto& [plain, alt] : AltCursorKeys)
        if (key == plain) return alt;
    return std::nullopt;
}

// Terminals that send Alt as an ESC before the key do so for the function and cursor keys too.
void AddAltPrefixed(KeyTable& table) {
    const std::size_t unprefixed = table.size();
    for (std::size_t i = 0; i < unprefixed; ++i)
        if (const auto alt = AltOfKey(table[i].Key))
            table.push_back({"\033" + table[i].Sequence, *alt});
}

}  // namespace

std::optional<PcKey> AltKey(char character) {
    for (const KeyRow& row : AltRows) {
        const auto at = row.Characters.find(character);
        if (at != std::string_view::npos)
            return ExtendedKey(static_cast<std::uint8_t>(row.First + at));
    }
    return std::nullopt;
}

KeyTable BuildKeyTable(const Terminfo& terminfo) {
    KeyTable table;
    AddFunctionKeys(terminfo, table);
    for (const Capability& capability : EditingKeys)
        AddCapability(terminfo, capability.Name, Resolve(capability.Key, Modifier::None), table);
    AddCommonForms(table);
    AddAltPrefixed(table);
    return table;
}

}  // namespace gandelor::platform
