#pragma once
// Scenario tests of the whole program on the virtual machine, in a directory of their own, so
// that GANDELOR.DAT is created and written there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "RecordFile.h"
#include "VirtualMachine.h"
#include "platform/ExitCode.h"
#include "state/ProgramState.h"

namespace gandelor {

// Colours by their number in assertion messages.
inline void PrintTo(ColourSet colour, std::ostream* out) {
    *out << static_cast<int>(colour);
}

}  // namespace gandelor

namespace gandelor::test {

class GandelorTest : public VirtualMachineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs GANDELOR with the script typed so far: its exit code once it ended, nothing when it
    // was still waiting for input as the script ran out.
    std::optional<ExitCode> RunToEnd();

    void Press(platform::PcKey key) { Machine.TypeKey(key); }
    // The mouse pointer over a screen row.
    void PointAt(int row) { Machine.MoveMouse(0, 8 * row); }

    std::filesystem::path DataFilePath() const { return directory_ / "GANDELOR.DAT"; }

    // Colours of a cell as (background, text).
    std::pair<ColourSet, ColourSet> ColoursAt(int column, int row) const;
    // The menu line is highlighted (White on Blue).
    bool Highlighted(int row) const;

  private:
    TempDirectory directory_;
    std::filesystem::path previousDirectory_;
};

std::string Repeated(std::string_view piece, int times);

}  // namespace gandelor::test
