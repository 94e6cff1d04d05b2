#pragma once
// Scenario tests of one command handler: a record fixture, the keys that choose a project, and
// the screens the machine showed at its pauses, so that a timed message which is erased right
// after its hold can still be checked.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "VirtualMachine.h"
#include "database/TimeDatabase.h"
#include "platform/VirtualBackend.h"
#include "state/ProgramState.h"

namespace gandelor::testing {

// Passes every call on to the machine and keeps a copy of its screen at each pause.
class ScreensAtPauses : public platform::Backend {
  public:
    struct Pause {
        int Milliseconds = 0;
        platform::VideoMemory Screen;
    };

    explicit ScreensAtPauses(platform::VirtualBackend& machine) : machine_(machine) {}
    const std::vector<Pause>& Pauses() const { return pauses_; }

    void SetTextMode() override { machine_.SetTextMode(); }
    void ClearScreen() override { machine_.ClearScreen(); }
    void GotoXY(int column, int row) override { machine_.GotoXY(column, row); }
    void SetTextColour(std::uint8_t colour) override { machine_.SetTextColour(colour); }
    void SetBackground(std::uint8_t colour) override { machine_.SetBackground(colour); }
    void Write(std::string_view cp437) override { machine_.Write(cp437); }
    void DisableBreak() override { machine_.DisableBreak(); }
    bool KeyPressed() override { return machine_.KeyPressed(); }
    std::uint8_t ReadKey() override { return machine_.ReadKey(); }
    void Sound(int hertz) override { machine_.Sound(hertz); }
    void NoSound() override { machine_.NoSound(); }
    void Delay(int milliseconds) override;
    platform::DateTime Now() override { return machine_.Now(); }
    platform::MouseRegisters CallMouseDriver(platform::MouseRegisters in) override {
        return machine_.CallMouseDriver(in);
    }
    bool Print(std::string_view cp437) override { return machine_.Print(cp437); }

  private:
    platform::VirtualBackend& machine_;
    std::vector<Pause> pauses_;
};

class CommandScenarioTest : public VirtualMachineTest {
  protected:
    void SetUp() override;

    // The record the command starts from; Before keeps it to compare with.
    void Load(const TimeDatabase& record);
    // The keys that choose project p in the chooser without a mouse: Down to it, Enter.
    void ChooseProject(int p);

    // The UTF-8 text stood at (column, row), its first cell in the colours, during a pause of
    // the hold time.
    ::testing::AssertionResult Held(int column, int row, std::string_view text,
                                    ColourSet background, ColourSet foreground,
                                    int holdMilliseconds) const;
    // The UTF-8 text stands at (column, row) now, its first cell in the colours.
    ::testing::AssertionResult Shows(int column, int row, std::string_view text,
                                     ColourSet background, ColourSet foreground) const;
    // Inside the window, the row holds the UTF-8 text at the column and blanks elsewhere.
    ::testing::AssertionResult RowHoldsOnly(int row, int column, std::string_view text) const;
    // Two-tone beeps sounded so far.
    int Beeps() const { return static_cast<int>(Machine.Tones().size()) / 2; }

    TimeDatabase Before{};

  private:
    ScreensAtPauses pauses_{Machine};
};

}  // namespace gandelor::testing
