// Figures of the terminal back end:
//   - the CPU time a program waiting for a key uses, over five spans of 2 seconds as
//     min / median / max (target: a median below 1 % of a core), with the wake-ups per second
//     that cost it;
//   - the bytes sent to repaint one changed line of a full screen (target: a few hundred), next
//     to those of the whole screen.
// Exit status 1 when a figure misses its target.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "PtyTerminal.h"
#include "Spread.h"
#include "platform/VideoMemory.h"
#include "platform/terminal/ScreenPainter.h"
#include "platform/terminal/Terminfo.h"

namespace {

using namespace gandelor;
using namespace std::chrono_literals;

constexpr auto IdleSpan = 2s;
constexpr int IdleSpans = 5;
constexpr double IdleCpuTargetPercent = 1.0;
constexpr std::size_t LineRepaintTargetBytes = 400;

struct ProcessTimes {
    double CpuSeconds = 0;
    long Wakeups = 0;  // voluntary context switches
};

// The CPU time from schedstat, in nanoseconds: clock ticks are too coarse for a span of seconds.
ProcessTimes Measure(int pid) {
    ProcessTimes times;
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    times.CpuSeconds = nanoseconds / 1e9;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("voluntary_ctxt_switches:"))
            times.Wakeups = std::stol(line.substr(24));
    return times;
}

bool IdleCpu() {
    test::PtyTerminal terminal("key_echo_program");
    if (!terminal.WaitForFileText("events.log", "ready\n")) {
        std::puts("idle CPU: the key echo program did not start");
        return false;
    }
    const double seconds = std::chrono::duration<double>(IdleSpan).count();
    std::vector<double> percents;
    std::vector<double> wakeups;
    for (int span = 0; span < IdleSpans; ++span) {
        const ProcessTimes before = Measure(terminal.ProcessId());
        terminal.WaitUntil([] { return false; }, IdleSpan);
        const ProcessTimes after = Measure(terminal.ProcessId());
        percents.push_back(100.0 * (after.CpuSeconds - before.CpuSeconds) / seconds);
        wakeups.push_back(static_cast<double>(after.Wakeups - before.Wakeups) / seconds);
    }
    const bench::Spread percent = bench::SpreadOf(percents);
    std::printf(
        "idle CPU waiting for a key (min / median / max of %d spans of %.0f s): %s %% of one core "
        "(target: median < %.0f %%), %s wake-ups per second\n",
        IdleSpans, seconds, bench::Text(percent).c_str(), IdleCpuTargetPercent,
        bench::Text(bench::SpreadOf(wakeups), 0).c_str());
    return percent.Median < IdleCpuTargetPercent;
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
        std::string line = " ";
        line += std::to_string(row) + ". Projekt M\x84rz, Beginn 5.3.1996 8:00" +
                std::string(row < 10 ? 39 : 38, ' ');
        screen.Write(line);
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
