#pragma once
// Watches the virtual machine's pauses: every call goes on to the machine, and at each pause a
// copy of its screen is kept, so a test can see a timed message that is erased right after it.

#include <string_view>
#include <vector>

#include "platform/VirtualBackend.h"

namespace gandelor::test {

class HeldScreens : public platform::Backend {
  public:
    explicit HeldScreens(platform::VirtualBackend& machine) : machine_(machine) {}

    // The screens as they stood at each pause, in order.
    const std::vector<platform::VideoMemory>& Screens() const { return screens_; }
    // Whether some pause held the UTF-8 text at (column, row), with its first cell in the colours.
    bool Held(int column, int row, std::string_view text, int background, int foreground) const;

    void ClearScreen() override { machine_.ClearScreen(); }
    void GotoXY(int column, int row) override { machine_.GotoXY(column, row); }
    void SetTextColour(std::uint8_t colour) override { machine_.SetTextColour(colour); }
    void SetBackground(std::uint8_t colour) override { machine_.SetBackground(colour); }
    void Write(std::string_view cp437) override { machine_.Write(cp437); }
    bool KeyPressed() override { return machine_.KeyPressed(); }
    std::uint8_t ReadKey() override { return machine_.ReadKey(); }
    std::string PastedText() override { return machine_.PastedText(); }
    std::uint64_t KeyBurst() override { return machine_.KeyBurst(); }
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
    std::vector<platform::VideoMemory> screens_;
};

}  // namespace gandelor::test
