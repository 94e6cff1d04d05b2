#include <string>

#include "GandelorFixture.h"
#include "platform/VirtualBackend.h"

namespace gandelor {
namespace {

constexpr std::string_view PrinterOnText = " D r u c k e r    e i n s c h a l t e n   ! ";

class OutputSwitchTest : public test::GandelorTest {
  protected:
    std::string OutputLabel() const { return TextAt(60, 21, 18); }
    int PromptsShown() const {
        int count = 0;
        const std::string& transcript = Machine.Transcript();
        for (auto at = transcript.find(PrinterOnText); at != std::string::npos;
             at = transcript.find(PrinterOnText, at + 1))
            ++count;
        return count;
    }
};

TEST_F(OutputSwitchTest, ThePromptAsksForThePrinterInsideALightCyanFrame) {
    Press(Keys::F9);
    RunToEnd();
    EXPECT_TEXT_AT(19, 11, " D r u c k e r    e i n s c h a l t e n   ! ");
    EXPECT_TEXT_AT(13, 13, " O n l i n e    M o d u s    e i n s c h a l t e n   ! ");
    EXPECT_TEXT_AT(19, 24, "═ T a s t e   d r ü c k e n  !   ESC = MENU ═");
    EXPECT_EQ(ColoursAt(19, 11), std::pair(ColourSet::Blue, ColourSet::Yellow));
    EXPECT_EQ(ColoursAt(67, 13), std::pair(ColourSet::Blue, ColourSet::Yellow));
    EXPECT_EQ(ColoursAt(20, 24), std::pair(ColourSet::Black, ColourSet::LightRed));
    EXPECT_EQ(ColoursAt(1, 1), std::pair(ColourSet::Black, ColourSet::LightCyan));
    EXPECT_EQ(Machine.Video().CursorColumn(), 1);
    EXPECT_EQ(Machine.Video().CursorRow(), 7);
}

TEST_F(OutputSwitchTest, F9TwiceGoesToThePrinterAfterThePromptAndBackWithoutOne) {
    Press(Keys::F9);
    Machine.TypeKeys("x");
    RunToEnd();
    EXPECT_EQ(Program.OutputToPrinter, 1);
    EXPECT_EQ(OutputLabel(), " DRUCKER aktiv    ");
    EXPECT_EQ(ColoursAt(61, 21), std::pair(ColourSet::Black, ColourSet::LightCyan));
    EXPECT_TRUE(Highlighted(21));

    Press(Keys::F9);
    Machine.TypeKeys("x");
    Press(Keys::F9);
    RunToEnd();
    EXPECT_EQ(Program.OutputToPrinter, 0);
    EXPECT_EQ(OutputLabel(), " BILDSCHIRM aktiv ");
    EXPECT_EQ(PromptsShown(), 2);
    EXPECT_TRUE(Highlighted(21));
}

TEST_F(OutputSwitchTest, AnswersAtThePrompt) {
    const struct {
        const char* name;
        void (*answer)(platform::VirtualBackend&);
        std::uint8_t output;
    } cases[] = {
        {"Escape", [](platform::VirtualBackend& m) { m.TypeKeys("\x1b"); }, 0},
        {"right click", [](platform::VirtualBackend& m) { m.ClickMouse(1); }, 0},
        {"right click in the last row",
         [](platform::VirtualBackend& m) {
             m.MoveMouse(8, 8 * 25);
             m.ClickMouse(1);
         },
         0},
        {"left click", [](platform::VirtualBackend& m) { m.ClickMouse(0); }, 1},
        {"Enter", [](platform::VirtualBackend& m) { m.TypeKeys("\r"); }, 1},
        // A function key confirms as one whole key: nothing of it is left to beep in the menu.
        {"F1", [](platform::VirtualBackend& m) { m.TypeKey(Keys::F1); }, 1},
    };
    for (const auto& c : cases) {
        Press(Keys::F9);
        c.answer(Machine);
        RunToEnd();
        EXPECT_EQ(Program.OutputToPrinter, c.output) << c.name;
        EXPECT_TRUE(Machine.Tones().empty()) << c.name;
    }
}

TEST_F(OutputSwitchTest, AConfirmedPromptCopiesThePrinterFlagOfTheDataFile) {
    test::WriteRecordFile(DataFilePath(), TimeDatabase{});
    Press(Keys::F9);
    Machine.TypeKeys("x");
    RunToEnd();
    EXPECT_EQ(Program.OutputToPrinter, 0);
    EXPECT_EQ(OutputLabel(), " BILDSCHIRM aktiv ");
}

}  // namespace
}  // namespace gandelor
