#pragma once
// Scenario tests of one command handler: a record fixture, the keys that choose a project, and
// checks of the screen, also of a timed message that is erased right after its hold.

#include <gtest/gtest.h>

#include <string_view>

#include "HeldScreens.h"
#include "VirtualMachine.h"
#include "database/TimeDatabase.h"
#include "state/ProgramState.h"

namespace gandelor::test {

class CommandScenarioTest : public VirtualMachineTest {
  protected:
    void SetUp() override;

    // The record the command starts from; Before keeps it to compare with.
    void Load(const TimeDatabase& record);
    // The keys that choose project p in the chooser without a mouse: Down to it, Enter.
    void ChooseProject(int p);

    // The UTF-8 text stood at (column, row), its first cell in the colours, during a pause.
    ::testing::AssertionResult Held(int column, int row, std::string_view text,
                                    ColourSet background, ColourSet foreground) const;
    // The UTF-8 text stands at (column, row) now, its first cell in the colours.
    ::testing::AssertionResult Shows(int column, int row, std::string_view text,
                                     ColourSet background, ColourSet foreground) const;
    // Inside the window, the row holds the UTF-8 text at the column and blanks elsewhere.
    ::testing::AssertionResult RowHoldsOnly(int row, int column, std::string_view text) const;
    // Two-tone beeps sounded so far.
    int Beeps() const { return static_cast<int>(Machine.Tones().size()) / 2; }

    TimeDatabase Before{};

  private:
    HeldScreens held_{Machine};
};

}  // namespace gandelor::test
