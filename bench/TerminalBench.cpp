// Figures of the terminal back end:
//   - the CPU time a program waiting for a key uses over 10 seconds (target: below 1 % of a core),
//     with the wake-ups per second that cost it;
//   - the bytes sent to repaint one changed line of a full screen (target: a few hundred), next
//     to those of the whole screen.
// Exit status 1 when a figure misses its target.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "PtyTerminal.h"
#include "platform/VideoMemory.h"
#include "platform/terminal/ScreenPainter.h"
#include "platform/terminal/Terminfo.h"

namespace {

using namespace gandelor;
using namespace std::chrono_literals;

constexpr auto IdleTime = 10s;
constexpr double IdleCpuTargetPercent = 1.0;
constexpr std::size_t LineRepaintTargetBytes = 400;

struct ProcessTimes {
    double CpuSeconds = 0;
    long Wakeups = 0;  // voluntary context switches
};

ProcessTimes Measure(int pid) {
    ProcessTimes times;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    long userTicks = 0;
    long systemTicks = 0;
    for (int number = 3; fields >> field; ++number) {
        if (number == 14) userTicks = std::stol(field);
        if (number == 15) systemTicks = std::stol(field);
    }
    times.CpuSeconds =
        static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("voluntary_ctxt_switches:"))
            times.Wakeups = std::stol(line.substr(24));
    return times;
}

bool IdleCpu() {
    testing::PtyTerminal terminal("key_echo_program");
    if (!terminal.WaitForFileText("events.log", "ready\n")) {
        std::puts("idle CPU: the key echo program did not start");
        return false;
    }
    const ProcessTimes before = Measure(terminal.ProcessId());
    terminal.WaitUntil([] { return false; }, IdleTime);
    const ProcessTimes after = Measure(terminal.ProcessId());
    const double seconds = std::chrono::duration<double>(IdleTime).count();
    const double percent = 100.0 * (after.CpuSeconds - before.CpuSeconds) / seconds;
    std::printf(
        "idle CPU waiting for a key: %.2f %% of one core over %.0f s (target < %.0f %%), "
        "%.0f wake-ups per second\n",
        percent, seconds, IdleCpuTargetPercent,
        static_cast<double>(after.Wakeups - before.Wakeups) / seconds);
    return percent < IdleCpuTargetPercent;
}

// A screen as the program draws them: a frame, a title, a list of lines in two colours.
void DrawFullScreen(platform::VideoMemory& screen) {
    screen.SetTextColour(11);
    screen.ClearScreen();
    screen.Write("\xc9" + std::string(78, '\xcd') + "\xbb");
    for (int row = 2; row <= 23; ++row) {
        screen.SetTextColour(11);
        screen.Write("\xba");
        screen.SetTextColour(row % 2 == 0 ? 14 : 15);
        screen.Write(" " + std::to_string(row) + ". Projekt M\x84rz, Beginn 5.3.1996 8:00" +
                     std::string(row < 10 ? 39 : 38, ' '));
        screen.SetTextColour(11);
        screen.Write("\xba");
    }
    screen.Write("\xc8" + std::string(78, '\xcd') + "\xbc");
}

bool LineRepaint() {
    const platform::Terminfo terminfo("xterm-256color");
    platform::ScreenPainter painter(terminfo);
    platform::VideoMemory screen;
    DrawFullScreen(screen);
    const std::size_t full = painter.Paint(screen).size();
    // The highlight moves onto row 12: the whole line in other colours.
    screen.GotoXY(1, 12);
    screen.SetBackground(1);
    screen.SetTextColour(14);
    screen.Write(std::string(80, '\xdb'));
    screen.GotoXY(1, 7);
    const std::size_t line = painter.Paint(screen).size();
    std::printf("repaint of one changed line: %zu bytes (target <= %zu), whole screen: %zu bytes\n",
                line, LineRepaintTargetBytes, full);
    return line <= LineRepaintTargetBytes;
}

}  // namespace

int main() {
    const bool line = LineRepaint();
    const bool idle = IdleCpu();
    return line && idle ? 0 : 1;
}
