#include <string>
#include <vector>

#include "GandelorFixture.h"
#include "platform/VirtualBackend.h"
#include "settings/SettingsInForce.h"

namespace gandelor {
namespace {

constexpr int Menu = 0;

class HelpScreenTest : public test::GandelorTest {
  protected:
    // Opens the help from the menu, then plays the answers: L and R the mouse buttons,
    // E Escape, N Enter, x a character, F the function key F1.
    void OpenHelpAndAnswer(std::string_view answers) {
        Press(Keys::AltF1);
        for (const char answer : answers) {
            switch (answer) {
                case 'L':
                    Machine.ClickMouse(0);
                    break;
                case 'R':
                    Machine.ClickMouse(1);
                    break;
                case 'E':
                    Machine.TypeKeys("\x1b");
                    break;
                case 'N':
                    Machine.TypeKeys("\r");
                    break;
                case 'F':
                    Press(Keys::F1);
                    break;
                default:
                    Machine.TypeKeys(std::string(1, answer));
            }
        }
    }
    // The help page on the screen, or Menu for the title screen.
    int ShownPage() const {
        const std::string top = RowText(1);
        if (top.starts_with(std::string(31, ' ') + "G A N D E L O R")) return 1;
        if (top.starts_with("   f5:")) return 2;
        if (top.starts_with("   f9:")) return 3;
        if (top.starts_with("   f10:")) return 4;
        EXPECT_TEXT_AT(31, 1, " O R V A - Software ");
        return Menu;
    }
};

TEST_F(HelpScreenTest, AnswersTurnThePagesByTheTable) {
    const struct {
        std::string_view answers;
        int page;
    } cases[] = {
        {"", 1},
        {"N", 2},
        {"x", 2},
        {"L", 2},
        {"R", Menu},
        {"E", Menu},
        {"xN", 1},
        {"xR", 1},
        {"xx", 3},
        {"xL", 3},
        {"xE", Menu},
        {"xxN", 2},
        {"xxR", 2},
        {"xxx", 4},
        {"xxE", Menu},
        {"xxxN", 3},
        {"xxxR", 3},
        {"xxxL", Menu},
        {"xxxx", Menu},
        {"xxxE", Menu},
        {"NNN", 2},
        // A function key is one key: one page forward, not two.
        {"F", 2},
        {"xxF", 4},
        {"xxxF", Menu},
    };
    for (const auto& c : cases) {
        OpenHelpAndAnswer(c.answers);
        EXPECT_EQ(RunToEnd(), std::nullopt);
        EXPECT_EQ(ShownPage(), c.page) << c.answers;
        EXPECT_EQ(Highlighted(8), c.page == Menu) << c.answers;
        EXPECT_TRUE(Machine.Tones().empty()) << c.answers;
    }
}

TEST_F(HelpScreenTest, WithoutAMouseTheButtonsAreNotAsked) {
    UseMouse(platform::MouseDriver(false));
    OpenHelpAndAnswer("LRx");
    RunToEnd();
    EXPECT_EQ(ShownPage(), 2);
}

TEST_F(HelpScreenTest, InEuroTheRatesAreEuroAmountsAndThePageKeepsItsShape) {
    OpenHelpAndAnswer("x");
    RunToEnd();
    std::vector<std::string> dm;
    for (int row = 1; row <= 25; ++row) dm.push_back(RowText(row));
    EXPECT_EQ(dm[2],
              "   ganzzahlige DM-Beträge  zulässig. Return  ohne Eingabe bewirkt Löschen der   ");

    Settings euro;
    euro.Money = Currency::EUR;
    const SettingsInForce inForce(euro);
    OpenHelpAndAnswer("x");
    RunToEnd();
    EXPECT_EQ(RowText(3),
              "   ganzzahlige Euro-Beträge zulässig. Return ohne Eingabe bewirkt Löschen der   ");
    for (int row = 1; row <= 25; ++row)
        if (row != 3) {
            EXPECT_EQ(RowText(row), dm[static_cast<std::size_t>(row - 1)]) << row;
        }
}

TEST_F(HelpScreenTest, PagesAreWrittenInTheirColoursAndTheLastRowDoesNotScroll) {
    OpenHelpAndAnswer("");
    RunToEnd();
    EXPECT_EQ(RowText(1), std::string(31, ' ') + "G A N D E L O R" + std::string(34, ' '));
    EXPECT_TEXT_AT(1, 9, "   das Datum angezeigt und für dieses Projekt gespeichert.");
    EXPECT_TEXT_AT(1, 24, "                           ESCAPE = Zurück zum MENU ");
    EXPECT_EQ(RowText(23), std::string(80, ' '));
    EXPECT_EQ(ColoursAt(32, 1), std::pair(ColourSet::Black, ColourSet::LightCyan));
    EXPECT_EQ(ColoursAt(4, 5), std::pair(ColourSet::Black, ColourSet::Yellow));
    EXPECT_EQ(ColoursAt(28, 24), std::pair(ColourSet::Black, ColourSet::LightGreen));
    EXPECT_EQ(Machine.Video().CursorRow(), 25);

    OpenHelpAndAnswer("x");
    RunToEnd();
    EXPECT_TEXT_AT(1, 1,
                   "   f5:  Erfassung:   Verrechnungssätze.  Hiermit   können  Sie   bis  zu   12");
    EXPECT_TEXT_AT(1, 25, "              RETURN = Eine Seite zurück.  ESCAPE = Zurück zum MENU ");
    EXPECT_EQ(ColoursAt(15, 25), std::pair(ColourSet::Black, ColourSet::LightGreen));
    EXPECT_EQ(RowText(24), std::string(80, ' '));

    OpenHelpAndAnswer("xxx");
    RunToEnd();
    EXPECT_TEXT_AT(1, 1, "   f10: Programmende.");
    EXPECT_TEXT_AT(1, 9, "                             O R V A - S o f t w a r e");
    for (const int row : {11, 12, 14, 16}) {
        EXPECT_NE(RowText(row), std::string(80, ' ')) << row;
        EXPECT_EQ(ColoursAt(30, row), std::pair(ColourSet::Black, ColourSet::LightCyan)) << row;
    }
    EXPECT_EQ(RowText(13), std::string(80, ' '));
}

}  // namespace
}  // namespace gandelor
