#include "platform/ConsoleBackend.h"

#include <poll.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "platform/Cp437.h"
#include "platform/RawInputMode.h"

namespace gandelor::platform {

namespace {

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string ColourSequence(int normalBase, int brightBase, std::uint8_t colour) {
    const int base = colour < 8 ? normalBase : brightBase;
    return "\x1b[" + std::to_string(base + AnsiColour[colour % 8]) + "m";
}

}  // namespace

ConsoleBackend::ConsoleBackend(int output, int input)
    : output_(output),
      input_(input),
      outputIsTerminal_(::isatty(output) == 1),
      inputIsTerminal_(::isatty(input) == 1) {}

ConsoleBackend::~ConsoleBackend() {
    if (coloured_) pending_ += "\x1b[0m";
    Flush();
}

void ConsoleBackend::Flush() {
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const ssize_t written = ::write(output_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;  // nowhere to show it
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    pending_.clear();
}

void ConsoleBackend::ClearScreen() {
    pending_ += "\x1b[2J\x1b[H";
}

void ConsoleBackend::GotoXY(int column, int row) {
    pending_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void ConsoleBackend::SetTextColour(std::uint8_t colour) {
    pending_ += ColourSequence(30, 90, colour % 16);
    coloured_ = true;
}

void ConsoleBackend::SetBackground(std::uint8_t colour) {
    pending_ += ColourSequence(40, 100, colour % 16);
    coloured_ = true;
}

void ConsoleBackend::Write(std::string_view cp437) {
    // Lines end in LF as on any Unix: a terminal's output processing adds its CR, while a log
    // file or a cron mail would show the CR as "^M".
    std::string text(cp437);
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    pending_ += Cp437ToUtf8(text);
}

bool ConsoleBackend::KeyPressed() {
    Flush();
    if (!inputIsTerminal_ || scanCode_) return true;
    const RawInputMode raw(input_);
    struct pollfd waiting {
        input_, POLLIN, 0
    };
    return ::poll(&waiting, 1, 0) == 1;
}

std::uint8_t ConsoleBackend::ReadKey() {
    Flush();
    if (const auto scanCode = std::exchange(scanCode_, std::nullopt)) return *scanCode;
    ++keysRead_;
    if (!inputIsTerminal_) return '\r';
    const RawInputMode raw(input_);
    // One read takes the whole key, also the several bytes a terminal sends for a function key.
    std::array<std::uint8_t, 16> key{};
    ssize_t got = 0;
    do {
        got = ::read(input_, key.data(), key.size());
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return '\r';
    // A NUL (Ctrl-@, Ctrl-Space) is an extended key on the PC: alone, the byte 0 would make its
    // reader take the next key for the scan code.
    if (key[0] == 0) scanCode_ = Keys::CtrlAt.Code;
    return key[0];
}

void ConsoleBackend::Sound(int /*hertz*/) {
    if (outputIsTerminal_) pending_ += '\a';
}

void ConsoleBackend::Delay(int milliseconds) {
    Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DateTime ConsoleBackend::Now() {
    return LocalTime();
}

MouseRegisters ConsoleBackend::CallMouseDriver(MouseRegisters /*in*/) {
    return MouseRegisters{};  // a reset answers AX 0: no mouse driver
}

bool ConsoleBackend::Print(std::string_view /*cp437*/) {
    return false;
}

}  // namespace gandelor::platform
