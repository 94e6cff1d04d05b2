#pragma once
// Test fixture: a fresh virtual machine installed as the platform, and the program-wide state
// at its start values. A failing test prints the screen it left.

#include <gtest/gtest.h>

#include <string>

#include "platform/VirtualBackend.h"
#include "state/ProgramState.h"

namespace gandelor::testing {

class VirtualMachineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The text of a screen row (or of `length` cells from `column`), as UTF-8.
    std::string RowText(int row) const;
    std::string TextAt(int column, int row, int length) const;
    const platform::Cell& CellAt(int column, int row) const;
    // Replaces the mouse driver, e.g. with MouseDriver(false) for a PC without a mouse.
    void UseMouse(platform::MouseDriver driver);

    platform::VirtualBackend Machine;
};

// Readable UTF-8 for CP437 bytes, for assertions and messages.
std::string Utf8(std::string_view cp437);

}  // namespace gandelor::testing
