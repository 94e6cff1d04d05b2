#pragma once
// The plain console of a command-line tool: lines at the cursor on standard error (code page 437
// shown as UTF-8), the bell for the speaker, real pauses and clock, and one key from standard
// input. It leaves the terminal's screen alone unless told to clear it; there is no mouse and no
// printer.

#include <optional>
#include <string>

#include <unistd.h>

#include "platform/Platform.h"

namespace gandelor::platform {

class ConsoleBackend : public Backend {
  public:
    explicit ConsoleBackend(int output = STDERR_FILENO, int input = STDIN_FILENO);
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;
    ~ConsoleBackend() override;  // sends what is pending and puts the colours back

    void ClearScreen() override;
    void GotoXY(int column, int row) override;
    void SetTextColour(std::uint8_t colour) override;
    void SetBackground(std::uint8_t colour) override;
    void Write(std::string_view cp437) override;
    // Without a terminal on the input there is nobody to wait for: a key counts as pressed.
    bool KeyPressed() override;
    std::uint8_t ReadKey() override;
    std::string PastedText() override { return {}; }  // a console's paste is typed keys
    // One read takes one key: each key is a burst of its own.
    std::uint64_t KeyBurst() override { return keysRead_; }
    void Sound(int hertz) override;
    void NoSound() override {}
    void Delay(int milliseconds) override;
    DateTime Now() override;
    MouseRegisters CallMouseDriver(MouseRegisters in) override;
    bool Print(std::string_view cp437) override;

  private:
    void Flush();

    int output_;
    int input_;
    bool outputIsTerminal_;
    bool inputIsTerminal_;
    bool coloured_ = false;
    std::string pending_;
    std::optional<std::uint8_t> scanCode_;  // of an extended key whose 0 was handed out
    std::uint64_t keysRead_ = 0;
};

}  // namespace gandelor::platform
