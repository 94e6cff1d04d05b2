// GANDELOR fed as terminals and hands feed it: Alt keys as ESC and a key, pastes, floods of keys
// and sequences that mean nothing.

#include <gtest/gtest.h>

#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

// Each beep holds the program for 270 ms: a faster clock keeps the floods short.
constexpr int QuickPauses = 5;
// TwoToneBeep's two tones ring the bell twice.
constexpr int BellsPerBeep = 2;

const std::string PasteStart = "\033[200~";
const std::string PasteEnd = "\033[201~";

TEST(TerminalKeysTest, AltDInTheReportsChooserBeepsOnceAndCancelsNothing) {
    TempDirectory directory;
    WriteRecordFile(
        directory / "GANDELOR.DAT",
        RecordBuilder().Project(1, "Bau").Rates({80}).Ended(1, "4.3.1996 8:00", "9:00", 1).Build());
    PtyTerminal terminal("gandelor", AtFixedTime(directory.Path(), QuickPauses));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(8);
    ASSERT_TRUE(WaitForSettledText(terminal, "W\u00e4hlen Sie ein Projekt.")) << terminal.Dump();
    terminal.Type("d", VTERM_MOD_ALT);  // ESC d in one write
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Bells() == BellsPerBeep; }));
    terminal.PressKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(WaitForSettledText(terminal, "E  N  D  E")) << terminal.Dump();
    EXPECT_NE(terminal.RowText(1).find(" Bau "), std::string::npos) << terminal.Dump();
    EXPECT_EQ(terminal.Bells(), BellsPerBeep);
}

TEST(TerminalKeysTest, APasteAndBadMouseReportsInTheNameFieldTypeOnlyThePastedText) {
    PtyTerminal terminal("gandelor", AtFixedTime());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(3);
    ASSERT_TRUE(terminal.WaitForText("Projektbezeichnung eingeben. 0 = MENU")) << terminal.Dump();
    terminal.SendBytes("\033[<0;" + std::string(10'000, '5') + ";3M");
    terminal.SendBytes("\033[<0;-5;-7M");
    // The line end inside does not end the input; what does not fit is dropped.
    terminal.SendBytes(PasteStart + "Kunde M\u00fcller\r\nGmbH " + std::string(60, 'x') + PasteEnd);
    terminal.Type("\r");
    const std::string name = "Kunde M\u00fcllerGmbH " + std::string(23, 'x');
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.TextAt(12, 3, 46) == " 1 =  " + name; }))
        << terminal.Dump();
    terminal.Type("0\r");
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(10);
    ASSERT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(ReadRecordFile(terminal.Directory() / "GANDELOR.DAT").name(1),
              "Kunde M\x81llerGmbH " + std::string(23, 'x'));
    EXPECT_EQ(terminal.Bells(), 0);
}

bool MovedDownTo(PtyTerminal& terminal, int row) {
    terminal.PressKey(VTERM_KEY_DOWN);
    return terminal.WaitUntil([&] { return Highlighted(terminal, row) && Settled(terminal); });
}

TEST(TerminalKeysTest, InTheMenuAPasteAnAltKeyAndAFloodOfKeysBeepOnceEach) {
    PtyTerminal terminal("gandelor", AtFixedTime({}, QuickPauses));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    // Each sent once the one before has beeped: bursts of their own.
    terminal.SendBytes(PasteStart + std::string(100, 'x') + "\r" + PasteEnd);
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Bells() == BellsPerBeep; }));
    terminal.Type("x", VTERM_MOD_ALT);
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Bells() == 2 * BellsPerBeep; }));
    ASSERT_TRUE(MovedDownTo(terminal, 9)) << terminal.Dump();

    // Without bracketed paste a terminal sends pasted text as keys, here 100 of them in one
    // burst, a cursor key among them: one beep, and the cursor key moves the highlight.
    terminal.SendBytes(std::string(50, 'x') + "\033[B" + std::string(50, 'x'));
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Bells() > 2 * BellsPerBeep; }));
    ASSERT_TRUE(MovedDownTo(terminal, 11)) << terminal.Dump();
    EXPECT_EQ(terminal.Bells(), 3 * BellsPerBeep);
}

// More keys than the program takes in one go, in one write: cursor keys, which an input field
// ignores, umlauts beyond the field's 40 places, Backspaces that clear it, a name and Enter.
TEST(TerminalKeysTest, ABurstOf1024KeysIsTypedWholeAndInOrder) {
    PtyTerminal terminal("gandelor", AtFixedTime());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    terminal.PressFunctionKey(3);
    ASSERT_TRUE(terminal.WaitForText("Projektbezeichnung eingeben. 0 = MENU")) << terminal.Dump();

    std::string burst;
    for (int i = 0; i < 500; ++i) burst += "\033[B";
    for (int i = 0; i < 480; ++i) burst += "\u00fc";
    burst += std::string(40, '\x7f') + "Bau\r";
    terminal.SendBytes(burst);
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.TextAt(12, 3, 9) == " 1 =  Bau"; }))
        << terminal.Dump();
    terminal.Type("0\r");
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();

    terminal.PressFunctionKey(10);
    ASSERT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(ReadRecordFile(terminal.Directory() / "GANDELOR.DAT").name(1), "Bau");
    EXPECT_EQ(terminal.Bells(), 0);
}

// Terminals that send Alt as an ESC before the key: Alt-F1 is the help in both of xterm's forms
// of F1 (SS3 P, and CSI 11 ~ as rxvt sends it).
TEST(TerminalKeysTest, EscBeforeF1IsAltF1AndOpensTheHelp) {
    PtyTerminal terminal("gandelor", AtFixedTime());
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    for (const std::string altF1 : {"\033\033OP", "\033\033[11~"}) {
        terminal.SendBytes(altF1);
        ASSERT_TRUE(terminal.WaitForText("F u n k t i o n s b e s c h r e i b u n g"))
            << terminal.Dump();
        terminal.PressKey(VTERM_KEY_ESCAPE);
        ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); }))
            << terminal.Dump();
    }
    terminal.PressFunctionKey(10);
    ASSERT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(terminal.Bells(), 0);
}

}  // namespace
}  // namespace gandelor::test
