// A program of the real-terminal tests: takes the terminal over with the terminal back end, draws
// a frame, an umlaut and a coloured cell, then logs to events.log, one line each, every key code
// it reads ("key 0 59") and what the mouse driver answers ("mouse 80 56", "press 0 1"), until
// the key q. Keys with a task: b sounds the attention beep, p prints one line (to LPT1.PRN in the
// working directory, its print file), e throws an exception through the back end's scope. Asked
// to end, it logs "end requested" and ends in an orderly way.

#include <fcntl.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/EndRequested.h"
#include "platform/Platform.h"
#include "platform/PrinterDevice.h"
#include "platform/TwoToneBeep.h"
#include "platform/terminal/TerminalBackend.h"

namespace platform = gandelor::platform;

namespace {

void DrawFrame() {
    platform::SetTextColour(11);  // LightCyan
    platform::SetBackground(0);
    platform::ClearScreen();
    platform::GotoXY(1, 1);
    platform::Write("\xc9" + std::string(78, '\xcd') + "\xbb");
    for (int row = 2; row <= 23; ++row) {
        platform::GotoXY(1, row);
        platform::Write("\xba");
        platform::GotoXY(80, row);
        platform::Write("\xba");
    }
    platform::GotoXY(1, 24);
    platform::Write("\xc8" + std::string(78, '\xcd') + "\xbc");
    platform::GotoXY(30, 1);
    platform::Write(" Tastentest f\x81r M\x84rz ");
    platform::SetTextColour(14);  // Yellow on Blue
    platform::SetBackground(1);
    platform::GotoXY(10, 5);
    platform::Write("X");
    platform::SetTextColour(7);
    platform::SetBackground(0);
    platform::GotoXY(1, 7);
}

std::string ReadKeyCode() {
    const std::uint8_t key = platform::ReadKey();
    std::string code = std::to_string(key);
    if (key == 0) {
        code += ' ';
        code += std::to_string(platform::ReadKey());
    }
    return code;
}

void ShowLastKey(const std::string& code) {
    platform::GotoXY(2, 25);
    platform::Write("Taste: " + code + "      ");
    platform::GotoXY(1, 7);
}

void EchoUntilQ(std::ofstream& log) {
    const auto reset = platform::CallMouseDriver({0, 0, 0, 0});
    log << "mouse reset " << reset.AX << ' ' << reset.BX << '\n';
    platform::MouseRegisters position{};
    for (;;) {
        if (platform::KeyPressed()) {
            const std::string code = ReadKeyCode();
            log << "key " << code << '\n';
            ShowLastKey(code);
            if (code == "113") return;  // q
            if (code == "98") platform::TwoToneBeep();
            if (code == "112") log << "printed " << platform::Print("Druck\r\n") << '\n';
            if (code == "101") throw std::runtime_error("error on purpose");
        }
        const auto now = platform::CallMouseDriver({3, 0, 0, 0});
        if (now.CX != position.CX || now.DX != position.DX)
            log << "mouse " << now.CX << ' ' << now.DX << '\n';
        position = now;
        for (std::uint16_t button = 0; button < 2; ++button) {
            const auto presses = platform::CallMouseDriver({5, button, 0, 0});
            if (presses.BX > 0) log << "press " << button << ' ' << presses.BX << '\n';
        }
    }
}

}  // namespace

int main() {
    std::ofstream log("events.log");
    log << std::unitbuf;
    try {
        platform::TerminalBackend terminal;
        platform::InstallBackend(terminal);
        platform::UsePrintFile({.Open = [](const std::string& name) {
            return ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK,
                          0600);
        }});
        DrawFrame();
        log << "ready\n";
        EchoUntilQ(log);
    } catch (const platform::EndRequested&) {
        log << "end requested\n";
    } catch (const std::exception& error) {
        log << error.what() << '\n';
        return 1;
    }
    log << "terminal given back\n";
    return 0;
}
