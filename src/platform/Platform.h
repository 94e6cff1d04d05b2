#pragma once
// The PC the system was written for, in modern form: the operations a DOS program had for its
// text screen, keyboard, speaker, clock, mouse driver and printer. Every call goes to the one
// installed back end (the terminal, the plain console or the virtual machine of the tests).

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/PcKeys.h"

namespace gandelor::platform {

// The four registers handed to the mouse driver and read back after its call.
struct MouseRegisters {
    std::uint16_t AX = 0;
    std::uint16_t BX = 0;
    std::uint16_t CX = 0;
    std::uint16_t DX = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Text screen, 80 x 25, columns and rows counted from 1. Text is code page 437.
    virtual void ClearScreen() = 0;  // blanks in the current background, cursor to (1, 1)
    virtual void GotoXY(int column, int row) = 0;
    virtual void SetTextColour(std::uint8_t colour) = 0;  // 0..15
    virtual void SetBackground(std::uint8_t colour) = 0;  // 0..15
    // Writes at the cursor and moves it on; a CR returns to column 1, an LF goes one row down,
    // and writing past the last row scrolls the screen up.
    virtual void Write(std::string_view cp437) = 0;

    // Keyboard: extended keys arrive as the byte 0 followed by the scan code. Pasted text is
    // one extended key, Keys::Paste; once it is read, PastedText gives its text.
    virtual bool KeyPressed() = 0;
    virtual std::uint8_t ReadKey() = 0;
    virtual std::string PastedText() = 0;
    // The keys that wait together when the first of them is read make up a burst: a paste the
    // terminal did not mark as one, a flood, keys typed on while the program was busy. A key that
    // arrives while the burst is being read belongs to the next one. The number of the burst of
    // the key read last; every burst has a new one.
    virtual std::uint64_t KeyBurst() = 0;

    // Speaker, pauses and clock.
    virtual void Sound(int hertz) = 0;
    virtual void NoSound() = 0;
    virtual void Delay(int milliseconds) = 0;
    virtual DateTime Now() = 0;

    // Mouse driver call (interrupt 33h semantics).
    virtual MouseRegisters CallMouseDriver(MouseRegisters in) = 0;

    // Printer: sends one whole print job; false when the printer could not take it.
    virtual bool Print(std::string_view cp437) = 0;
};

// Installs the back end all calls go to; the caller keeps it alive while it is installed.
void InstallBackend(Backend& backend);
void UninstallBackend();
Backend& CurrentBackend();

void ClearScreen();
void GotoXY(int column, int row);
void SetTextColour(std::uint8_t colour);
void SetBackground(std::uint8_t colour);
void Write(std::string_view cp437);
void Write(long number);
void WriteLine(std::string_view cp437 = {});  // the text, then CR LF
bool KeyPressed();
std::uint8_t ReadKey();
// One whole key: for an extended key its scan code is read at once.
PcKey ReadPcKey();
std::string PastedText();  // code page 437, characters only
std::uint64_t KeyBurst();
void Sound(int hertz);
void NoSound();
void Delay(int milliseconds);
// Delay for a wait counted in std::chrono, as a turn at the data file's lock passes.
void Pause(std::chrono::milliseconds time);
DateTime Now();
MouseRegisters CallMouseDriver(MouseRegisters in);
bool Print(std::string_view cp437);

}  // namespace gandelor::platform
