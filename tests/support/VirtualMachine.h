#pragma once
// Test fixture: a fresh virtual machine installed as the platform, and the program-wide state
// at its start values. A failing test prints the screen it left.

#include <gtest/gtest.h>

#include <string>

#include "platform/VirtualBackend.h"
#include "state/ProgramState.h"

// Expects the UTF-8 text on the screen from (column, row).
#define EXPECT_TEXT_AT(column, row, text) EXPECT_EQ(TextUnder(column, row, text), text)

namespace gandelor {

// The PC's keys by name, for the key scripts.
namespace Keys = platform::Keys;

}  // namespace gandelor

namespace gandelor::test {

class VirtualMachineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The text of a screen row (or of `length` cells from `column`), as UTF-8.
    std::string RowText(int row) const;
    std::string TextAt(int column, int row, int length) const;
    // The screen text from (column, row) as long as `expected` (UTF-8), to compare with it.
    std::string TextUnder(int column, int row, std::string_view expected) const;
    const platform::Cell& CellAt(int column, int row) const;
    // Replaces the mouse driver, e.g. with MouseDriver(false) for a PC without a mouse.
    void UseMouse(platform::MouseDriver driver);

    platform::VirtualBackend Machine;
};

// The number of characters of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

// Readable UTF-8 for CP437 bytes, for assertions and messages.
std::string Utf8(std::string_view cp437);

}  // namespace gandelor::test
