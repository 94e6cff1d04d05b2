// The report on the screen of a real terminal: its pages, their footers, and paging on with a key
// and with the mouse.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

// 23 entries of 1:30 on 1 to 23 February, odd ones at rate 1 (80 DM), even ones at rate 2
// (95 DM): one full page and three entries on the next.
TimeDatabase ReportFixture() {
    RecordBuilder builder;
    builder.Project(1, "Kunde M\x81ller").Rates({80, 95});
    for (int day = 1; day <= 23; ++day)
        builder.Ended(1, std::to_string(day) + ".2.1996 8:00", "9:30", day % 2 == 1 ? 1 : 2);
    return builder.Build();
}

const std::string FirstPageFooter = " Eintrag 1 bis 20 ";
const std::string EndFooter = " Eintrag 21 bis 23 ";
// The last texts of a page and of the report's end.
const std::string PagePrompt = " T a s t e   d r \u00fc c k e n  !  ESC = MENU ";
const std::string EndPrompt = " E  N  D  E     T a s t e   d r \u00fc c k e n   ! ";

class ScreenReportTerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteRecordFile(directory / "GANDELOR.DAT", fixture);
        terminal.emplace("gandelor", AtFixedTime(directory.Path()));
        ASSERT_TRUE(MenuShown()) << terminal->Dump();
    }

    bool MenuShown() {
        return terminal->WaitUntil([&] { return TitleScreenShown(*terminal); });
    }

    // F8 up to the end of the first page.
    ::testing::AssertionResult FirstPage() {
        terminal->PressFunctionKey(8);
        if (!ChooseProject(*terminal, 1) || !WaitForSettledText(*terminal, PagePrompt))
            return ::testing::AssertionFailure() << "no first page" << terminal->Dump();
        return ::testing::AssertionSuccess();
    }

    const TimeDatabase fixture = ReportFixture();
    TempDirectory directory;
    std::optional<PtyTerminal> terminal;
};

TEST_F(ScreenReportTerminalTest, PagesOnWithAKeyAndEndsWithTheBalance) {
    ASSERT_TRUE(FirstPage());
    const PtyTerminal& shown = *terminal;
    EXPECT_NE(shown.RowText(1).find(" Kunde M\u00fcller "), std::string::npos) << shown.Dump();
    for (const auto& [column, heading] : {std::pair{7, "Projektbegin"},
                                          {27, "Projektende"},
                                          {45, "Zeit"},
                                          {52, "Summe"},
                                          {61, "Satz"},
                                          {73, "Lohn"}})
        EXPECT_TRUE(ShownAt(shown, column, 2, heading, AnsiYellow, AnsiBlack));
    // An entry line ends in column 78, or in 79 with the dash of every tenth entry.
    const auto entryLine = [&](int row, std::string_view line) {
        if (!line.ends_with('-') && shown.CharAt(79, row) != U' ')
            return ::testing::AssertionFailure() << "no blank after row " << row << shown.Dump();
        return ShownAt(shown, 4, row, line, AnsiLightCyan, AnsiBlack);
    };
    EXPECT_TRUE(entryLine(
        3, "01.02.1996   8:00   01.02.1996   9:30    1:30    1:30   1= 80,-   120.00 DM"));
    EXPECT_TRUE(entryLine(
        11, "09.02.1996   8:00   09.02.1996   9:30    1:30   13:30   1= 80,-   120.00 DM"));
    EXPECT_TRUE(entryLine(
        12, "10.02.1996   8:00   10.02.1996   9:30    1:30   15:00   2= 95,-   142.50 DM-"));
    EXPECT_TRUE(entryLine(
        22, "20.02.1996   8:00   20.02.1996   9:30    1:30   30:00   2= 95,-   142.50 DM-"));
    EXPECT_EQ(shown.TextAt(2, 23, 78), std::string(78, ' ')) << shown.Dump();
    EXPECT_TRUE(ShownAt(shown, 4, 24, FirstPageFooter, AnsiWhite, AnsiGreen));
    EXPECT_TRUE(ShownAt(shown, 30, 24, PagePrompt, AnsiLightGreen, AnsiBlack));

    terminal->Type(" ");
    ASSERT_TRUE(WaitForSettledText(*terminal, EndPrompt)) << terminal->Dump();
    EXPECT_NE(shown.RowText(1).find(" Kunde M\u00fcller "), std::string::npos) << shown.Dump();
    EXPECT_TRUE(ShownAt(shown, 7, 2, "Projektbegin", AnsiYellow, AnsiBlack));
    EXPECT_TRUE(entryLine(
        3, "21.02.1996   8:00   21.02.1996   9:30    1:30   31:30   1= 80,-   120.00 DM"));
    EXPECT_TRUE(entryLine(
        5, "23.02.1996   8:00   23.02.1996   9:30    1:30   34:30   1= 80,-   120.00 DM"));
    EXPECT_TRUE(ShownAt(shown, 61, 7, "Saldo:  3007.50 DM", AnsiWhite, AnsiBlack));
    EXPECT_TRUE(ShownAt(shown, 4, 24, EndFooter, AnsiWhite, AnsiGreen));
    EXPECT_TRUE(ShownAt(shown, 28, 24, EndPrompt, AnsiLightGreen, AnsiBlack));

    terminal->Type(" ");
    ASSERT_TRUE(MenuShown()) << terminal->Dump();
    EXPECT_TRUE(Highlighted(*terminal, 16));
    terminal->PressFunctionKey(10);
    ASSERT_EQ(terminal->WaitForExit(), 0);
    EXPECT_EQ(terminal->Bells(), 0);
    EXPECT_TRUE(SameRecord(ReadRecordFile(directory / "GANDELOR.DAT"), fixture));
}

// The screen's euro cell reaches the terminal as U+20AC, its line as wide as in DM.
TEST(EuroTerminalTest, TheReportShowsTheEuroSign) {
    TempDirectory directory;
    WriteRecordFile(directory / "GANDELOR.DAT", ReportFixture());
    WriteFileBytes(directory / "GANDELOR.toml", "[abrechnung]\nwaehrung = \"EUR\"\n");
    PtyTerminal terminal("gandelor", AtFixedTime(directory.Path()));
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    terminal.PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(terminal, 1) && WaitForSettledText(terminal, PagePrompt))
        << terminal.Dump();
    EXPECT_TRUE(ShownAt(terminal, 4, 3,
                        "01.02.1996   8:00   01.02.1996   9:30    1:30    1:30   1= 80,-    "
                        "120.00 \u20AC",
                        AnsiLightCyan, AnsiBlack));
    EXPECT_EQ(terminal.CharAt(78, 3), U'\u20AC') << terminal.Dump();
    EXPECT_EQ(terminal.CharAt(79, 3), U' ') << terminal.Dump();
    EXPECT_EQ(terminal.CharAt(78, 12), U'\u20AC') << terminal.Dump();
    EXPECT_EQ(terminal.CharAt(79, 12), U'-') << terminal.Dump();
}

TEST_F(ScreenReportTerminalTest, PagesOnWithAClickAndLeavesWithEscapeAtAPageBreak) {
    ASSERT_TRUE(FirstPage());
    terminal->ClickMouse(40, 12);
    ASSERT_TRUE(WaitForSettledText(*terminal, EndPrompt)) << terminal->Dump();
    // On another cell: the same one again so soon would be the second half of a double click.
    terminal->ClickMouse(40, 13);
    ASSERT_TRUE(MenuShown()) << terminal->Dump();

    ASSERT_TRUE(FirstPage());
    terminal->PressKey(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(MenuShown()) << terminal->Dump();
    EXPECT_TRUE(Highlighted(*terminal, 16));
    EXPECT_EQ(terminal->Bells(), 0);
}

// The right button does nothing in the menu; its press does not cancel the chooser that follows.
TEST_F(ScreenReportTerminalTest, ARightClickInTheMenuLeavesTheNextChooserAlone) {
    terminal->SendBytes(SgrClick(40, 12, 2) + "\033[19~");
    ASSERT_TRUE(WaitForSettledText(*terminal, "W\u00e4hlen Sie ein Projekt.")) << terminal->Dump();
    terminal->SendBytes("\r");
    EXPECT_TRUE(WaitForSettledText(*terminal, PagePrompt)) << terminal->Dump();
}

// A double click's second press arrives when the report's first page is up already; it belongs
// to the chooser.
TEST_F(ScreenReportTerminalTest, ADoubleClickInTheChooserTurnsNoPage) {
    terminal->PressFunctionKey(8);
    ASSERT_TRUE(WaitForSettledText(*terminal, "W\u00e4hlen Sie ein Projekt.")) << terminal->Dump();
    terminal->SendBytes(SgrClick(30, 3));
    ASSERT_TRUE(WaitForSettledText(*terminal, PagePrompt)) << terminal->Dump();
    terminal->SendBytes(SgrClick(30, 3));
    ASSERT_TRUE(AllInputTaken(*terminal, 81, 25));
    EXPECT_TRUE(WaitForSettledText(*terminal, PagePrompt)) << terminal->Dump();
    EXPECT_TRUE(ShownAt(*terminal, 4, 24, FirstPageFooter, AnsiWhite, AnsiGreen));
}

}  // namespace
}  // namespace gandelor::test
