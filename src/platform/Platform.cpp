/*
 * Passes the free functions of the platform on to the one installed back end. Each call looks it
 * up through CurrentBackend, so InstallBackend must come first and a later installation takes
 * effect with the next call.
 */
#include "platform/Platform.h"

#include <stdexcept>
#include <string>

namespace gandelor::platform {

namespace {
// Not owned: uninstalling only forgets the pointer and destroys nothing.
Backend* installed = nullptr;
}

void InstallBackend(Backend& backend) {
    installed = &backend;
}
void UninstallBackend() {
    installed = nullptr;
}

Backend& CurrentBackend() {
    // A call without a back end is a programming error, and as std::logic_error it is one that
    // IsProgramFault recognises.
    if (installed == nullptr) throw std::logic_error("no platform back end installed");
    return *installed;
}

void ClearScreen() {
    CurrentBackend().ClearScreen();
}
void GotoXY(int column, int row) {
    CurrentBackend().GotoXY(column, row);
}
void SetTextColour(std::uint8_t colour) {
    CurrentBackend().SetTextColour(colour);
}
void SetBackground(std::uint8_t colour) {
    CurrentBackend().SetBackground(colour);
}
void Write(std::string_view cp437) {
    CurrentBackend().Write(cp437);
}
void Write(long number) {
    CurrentBackend().Write(std::to_string(number));
}
void WriteLine(std::string_view cp437) {
    Backend& backend = CurrentBackend();
    backend.Write(cp437);
    // CR and LF go in one Write, as ConsoleBackend drops the CR only where it finds both in the
    // same text.
    backend.Write("\r\n");
}
bool KeyPressed() {
    return CurrentBackend().KeyPressed();
}
std::uint8_t ReadKey() {
    return CurrentBackend().ReadKey();
}
PcKey ReadPcKey() {
    const std::uint8_t first = ReadKey();
    // The cursor key Up arrives as 0, then 72; left unread, the 72 would pass for the letter H at
    // the next call.
    return first == 0 ? ExtendedKey(ReadKey()) : CharacterKey(first);
}
std::string PastedText() {
    return CurrentBackend().PastedText();
}
std::uint64_t KeyBurst() {
    return CurrentBackend().KeyBurst();
}
void Sound(int hertz) {
    CurrentBackend().Sound(hertz);
}
void NoSound() {
    CurrentBackend().NoSound();
}
void Delay(int milliseconds) {
    CurrentBackend().Delay(milliseconds);
}
void Pause(std::chrono::milliseconds time) {
    Delay(static_cast<int>(time.count()));
}
DateTime Now() {
    return CurrentBackend().Now();
}
MouseRegisters CallMouseDriver(MouseRegisters in) {
    return CurrentBackend().CallMouseDriver(in);
}
bool Print(std::string_view cp437) {
    return CurrentBackend().Print(cp437);
}

}  // namespace gandelor::platform
