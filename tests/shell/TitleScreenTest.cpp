/*
 * Starts the program on a virtual machine and compares the title screen it leaves: frame, title
 * box, menu, and the date and time in the bottom edge. A test sets the clock or the mouse first,
 * lets RunToEnd draw, and then reads text and colours. Columns and rows count from 1, and a colour
 * pair names the background before the foreground. The last test calls RefreshStatusLine alone,
 * since the minute shown last decides whether it draws.
 */
#include <algorithm>

#include "GandelorFixture.h"
#include "shell/TitleScreen.h"

namespace gandelor {
namespace {

using test::Repeated;

class TitleScreenTest : public test::GandelorTest {
  protected:
    // The object stays and its state is replaced, so a case does not see the screen of the one
    // before. The fourth number of a clock is the weekday, 2 for Tuesday 5 March 1996.
    void StartAt(platform::DateTime clock) { Machine = platform::VirtualBackend(clock); }
};

// Entry i stands in row i + 8, so the order is that of the screen: f9 is entry 13 and lands in row
// 21.
constexpr const char* MenuTexts[] = {
    "   Alt f1   =  H i l f e ",
    "       f1   =  Zeiterfassung: Projektbeginn ",
    "       f2   =  Zeiterfassung: Projektende ",
    "       f3   =  Erfassung: Projektbezeichnungen ",
    "       f4   =  Editor: Projektbezeichnungen ",
    "       f5   =  Erfassung: Verrechnungssätze ",
    "       f6   =  Editor: Verrechnungssätze ",
    "       f7   =  Abrechnung ",
    "       f8   =  Datenausgabe ",
    " Shift f1   =  Jüngsten Eintrag Projektbeginn löschen ",
    " Shift f2   =  Jüngsten Eintrag Projektende löschen ",
    " Shift f6   =  Ändern von Verrechnungssätzen in Projekten ",
    " Shift f7   =  Jüngste Abrechnungsmarkierung löschen ",
    "       f9   =  Ausgabe auf Bildschirm <---> Drucker: ",
    "       f10  =  E N D E  des Programms  --->  DOS ",
};

TEST_F(TitleScreenTest, FirstStartCreatesAnEmptyDataFileAndShowsTheTitleScreen) {
    EXPECT_EQ(RunToEnd(), std::nullopt);

    EXPECT_EQ(test::FileBytes(DataFilePath()), std::string(58'288, '\0') + '\x01');

    // The green frame, its title and the maker's line.
    EXPECT_EQ(TextAt(1, 1, 1), "╔");
    EXPECT_EQ(TextAt(80, 24, 1), "╝");
    EXPECT_EQ(TextAt(1, 12, 1), "║");
    EXPECT_EQ(ColoursAt(1, 12), std::pair(ColourSet::Black, ColourSet::Green));
    EXPECT_TEXT_AT(30, 1, "═ O R V A - Software ═");
    EXPECT_EQ(ColoursAt(31, 1), std::pair(ColourSet::Green, ColourSet::Yellow));
    EXPECT_EQ(ColoursAt(50, 1), std::pair(ColourSet::Green, ColourSet::Yellow));
    const std::string makersLine = TextAt(31, 24, 21);
    EXPECT_EQ(std::ranges::count(makersLine, '\xCD'), 0) << makersLine;
    EXPECT_EQ(ColoursAt(31, 24), std::pair(ColourSet::Green, ColourSet::Yellow));
    EXPECT_EQ(ColoursAt(51, 24), std::pair(ColourSet::Green, ColourSet::Yellow));
    EXPECT_EQ(TextAt(52, 24, 1), "═");

    // The title box, White on LightRed over columns 3..78.
    EXPECT_EQ(TextAt(3, 2, 76), " ╔" + Repeated("═", 72) + "╗ ");
    // Between the side strokes 28 + 15 + 29 = 72 cells are filled, as many as the edges have;
    // strokes and outer blanks make it 76.
    EXPECT_EQ(TextAt(3, 3, 76),
              " ║" + std::string(28, ' ') + "G A N D E L O R" + std::string(29, ' ') + "║ ");
    EXPECT_EQ(TextAt(3, 4, 76), " ╟" + Repeated("─", 72) + "╢ ");
    EXPECT_EQ(TextAt(3, 5, 76), " ║" + std::string(22, ' ') + "Version 1.0  vom 22.12.2026" +
                                    std::string(23, ' ') + "║ ");
    EXPECT_EQ(TextAt(3, 6, 76), " ╚" + Repeated("═", 72) + "╝ ");
    for (int row = 2; row <= 6; ++row) {
        EXPECT_EQ(ColoursAt(3, row), std::pair(ColourSet::LightRed, ColourSet::White)) << row;
        EXPECT_EQ(ColoursAt(78, row), std::pair(ColourSet::LightRed, ColourSet::White)) << row;
        EXPECT_EQ(ColoursAt(1, row), std::pair(ColourSet::Black, ColourSet::Green)) << row;
        EXPECT_EQ(CellAt(2, row).Background, 0) << row;
    }

    // The menu, Yellow on Black, the first line highlighted, the output label behind f9.
    for (int row = 8; row <= 22; ++row) {
        EXPECT_TEXT_AT(7, row, MenuTexts[row - 8]);
        EXPECT_EQ(TextAt(6, row, 1), " ") << row;
        EXPECT_EQ(Highlighted(row), row == 8) << row;
        if (row != 8) {
            EXPECT_EQ(ColoursAt(7, row), std::pair(ColourSet::Black, ColourSet::Yellow)) << row;
        }
    }
    // The f9 line takes 53 cells from column 7 and ends at 59, so the label follows without a gap.
    EXPECT_TEXT_AT(60, 21, " BILDSCHIRM aktiv ");
    EXPECT_EQ(ColoursAt(61, 21), std::pair(ColourSet::Black, ColourSet::LightGreen));
    EXPECT_EQ(Machine.Mouse().Y(), 64);

    // The status line in the bottom edge, White on Green.
    EXPECT_TEXT_AT(2, 24, "═ Datum: 5.3.1996 ═");
    EXPECT_TEXT_AT(65, 24, "═ Zeit: 9:05 ═");
    EXPECT_EQ(ColoursAt(3, 24), std::pair(ColourSet::Green, ColourSet::White));
    EXPECT_EQ(ColoursAt(77, 24), std::pair(ColourSet::Green, ColourSet::White));
}

TEST_F(TitleScreenTest, WithoutAMouseNoLineIsHighlighted) {
    UseMouse(platform::MouseDriver(false));
    RunToEnd();
    for (int row = 8; row <= 22; ++row) EXPECT_FALSE(Highlighted(row)) << row;
    EXPECT_EQ(ColoursAt(7, 8), std::pair(ColourSet::Black, ColourSet::Yellow));
}

TEST_F(TitleScreenTest, TimeTakesColumn65OnlyWithATwoDigitHour) {
    StartAt({1996, 3, 5, 2, 9, 59, 0, 0});
    RunToEnd();
    EXPECT_TEXT_AT(65, 24, "═ Zeit: 9:59 ═");

    // Idling 15 seconds carries the clock to 10:00:05. The right end stays at column 78, so the
    // longer hour moves the start from 65 to 64.
    StartAt({1996, 3, 5, 2, 9, 59, 50, 0});
    Machine.Idle(15'000);
    RunToEnd();
    EXPECT_TEXT_AT(64, 24, "═ Zeit: 10:00 ═");
}

// A shorter date or time than the one shown leaves nothing of the old one: the frame shows again.
TEST_F(TitleScreenTest, AShorterDateOrTimeGivesTheFrameBackWhereTheOldOneWas) {
    // From 31.12.1999 to 1.1.2000 the date shrinks from columns 2..22 to 2..20, so the two cells
    // behind it must be frame again. Likewise 23:59 began at column 64 and 0:00 begins at 65.
    const struct {
        platform::DateTime Clock;
        const char* Date;  // from column 2
        const char* Time;  // from column 63
    } cases[] = {
        {{1999, 12, 31, 5, 23, 59, 50, 0}, "═ Datum: 1.1.2000 ═══", "═══ Zeit: 0:00 ═"},
        {{1996, 1, 31, 3, 23, 59, 50, 0}, "═ Datum: 1.2.1996 ═══", "═══ Zeit: 0:00 ═"},
        {{1996, 3, 5, 2, 9, 59, 50, 0}, "═ Datum: 5.3.1996 ═══", "══ Zeit: 10:00 ═"},
    };
    for (const auto& c : cases) {
        StartAt(c.Clock);
        Machine.Idle(15'000);
        RunToEnd();
        EXPECT_TEXT_AT(2, 24, c.Date);
        EXPECT_TEXT_AT(63, 24, c.Time);
        for (const int column : {19, 20, 21, 65}) {
            // Column 19 is the blank behind the new date, and column 65 is a blank when the hour
            // has two digits; neither is part of the frame then.
            if (TextAt(column, 24, 1) != "═") continue;
            EXPECT_EQ(ColoursAt(column, 24), std::pair(ColourSet::Black, ColourSet::Green))
                << column;
        }
    }
}

TEST_F(TitleScreenTest, StatusLineIsRedrawnOnlyWhenTheMinuteMovesOnOrTheHourTurns) {
    // -1 equals no clock minute and so brings a drawing. A clock behind the shown minute, 30 after
    // 35, leaves the line alone, while 0 after 59 is the turn of the hour.
    const struct {
        int shownMinute;
        int clockMinute;
        bool redrawn;
    } cases[] = {
        {-1, 0, true},   {-1, 30, true}, {29, 30, true}, {30, 30, false},
        {35, 30, false}, {59, 0, true},  {0, 0, false},
    };
    for (const auto& c : cases) {
        StartAt({1996, 3, 5, 2, 14, c.clockMinute, 0, 0});
        Program.LastShownMinute = static_cast<std::int16_t>(c.shownMinute);
        RefreshStatusLine();
        EXPECT_EQ(RowText(24).find("Zeit") != std::string::npos, c.redrawn)
            << c.shownMinute << " " << c.clockMinute;
        EXPECT_EQ(Program.LastShownMinute, c.redrawn ? c.clockMinute : c.shownMinute);
        // Drawn or not, the call must end with these colours, so that later text does not take on
        // the status line's White on Green.
        EXPECT_EQ(Machine.Video().Background(), static_cast<int>(ColourSet::Black));
        EXPECT_EQ(Machine.Video().TextColour(), static_cast<int>(ColourSet::Yellow));
    }
}

}  // namespace
}  // namespace gandelor
