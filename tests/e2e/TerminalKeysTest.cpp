// GANDELOR fed as terminals and hands feed it: Alt keys as ESC and a character, pastes, floods
// of keys and sequences that mean nothing.

#include <gtest/gtest.h>

#include <string>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::testing {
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

TEST(TerminalKeysTest, InTheMenuAPasteAndAnAltKeyBeepOnceEachAndAFloodFifteenTimes) {
    PtyTerminal terminal("gandelor", AtFixedTime({}, QuickPauses));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    const auto moveDownTo = [&](int row) {
        terminal.PressKey(VTERM_KEY_DOWN);
        return terminal.WaitUntil([&] { return Highlighted(terminal, row) && Settled(terminal); });
    };

    terminal.SendBytes(PasteStart + std::string(100, 'x') + "\r" + PasteEnd);
    terminal.Type("x", VTERM_MOD_ALT);
    ASSERT_TRUE(moveDownTo(9)) << terminal.Dump();
    EXPECT_EQ(terminal.Bells(), 2 * BellsPerBeep);

    // Without bracketed paste a terminal sends pasted text as keys: the type-ahead keeps 15.
    terminal.SendBytes(std::string(100, 'x'));
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Bells() > 2 * BellsPerBeep; }));
    ASSERT_TRUE(moveDownTo(10)) << terminal.Dump();
    EXPECT_EQ(terminal.Bells(), (2 + 15) * BellsPerBeep);
}

}  // namespace
}  // namespace gandelor::testing
