// Figures of GANDELOR on an xterm-256color terminal of 80 x 25, each against a reference from the
// same run:
//   - the time from the start to a drawn title screen (a data file with 16 projects in place),
//     against starting /bin/true in the same kind of pseudo-terminal until it has ended, as
//     min / median / max over 30 starts;
//   - the bytes sent for one keystroke that moves the highlight, in the main menu and in the
//     project chooser, against the bytes of `tput clear`; the whole title screen for scale.
// Exit status 1 when a figure misses its target.

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "Spread.h"

namespace {

namespace support = gandelor::test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int Starts = 30;
constexpr int Keystrokes = 10;
constexpr double StartTargetRatio = 10;
constexpr double KeystrokeTargetRatio = 25;  // two lines rewritten in new colours

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// /bin/true in a pseudo-terminal, from the fork to its end.
double TrueRunMs() {
    const auto start = Clock::now();
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        execl("/bin/true", "true", nullptr);
        _exit(127);
    }
    waitpid(child, nullptr, 0);
    const auto end = Clock::now();
    close(master);
    return Milliseconds(end - start);
}

// The whole title screen: the cursor's move to its resting place comes after all the cells.
bool TitleScreenDrawn(const support::PtyTerminal& terminal) {
    return terminal.TextAt(60, 21, 17) == " BILDSCHIRM aktiv" &&
           terminal.CursorPosition() == std::pair{1, 7};
}

bool Highlighted(const support::PtyTerminal& terminal, int column, int row) {
    return terminal.BackgroundAt(column, row) == 4;
}

// Everything the program sends in answer to the bytes, once its highlight is on `row`.
std::size_t BytesForKey(support::PtyTerminal& terminal, std::string_view key, int column, int row) {
    const std::size_t before = terminal.Output().size();
    terminal.SendBytes(key);
    terminal.WaitUntil([&] { return Highlighted(terminal, column, row); });
    terminal.WaitUntil([] { return false; }, 100ms);  // and whatever follows
    return terminal.Output().size() - before;
}

std::size_t ClearBytes() {
    const std::unique_ptr<FILE, int (*)(FILE*)> tput(popen("tput -T xterm-256color clear", "r"),
                                                     pclose);
    std::size_t bytes = 0;
    while (tput && std::fgetc(tput.get()) != EOF) ++bytes;
    return bytes;
}

struct Session {
    double StartMs = 0;
    std::size_t TitleScreenBytes = 0;
    std::vector<std::size_t> MenuKeys;
    std::vector<std::size_t> ChooserKeys;
    std::size_t ChooserScreenBytes = 0;  // F8: the title screen gives way to the chooser's
};

Session RunGandelor(const std::filesystem::path& directory, bool pressKeys) {
    Session session;
    support::PtyTerminal::Options options;
    options.Directory = directory;
    const auto start = Clock::now();
    support::PtyTerminal terminal("gandelor", options);
    terminal.WaitUntil([&] { return TitleScreenDrawn(terminal); });
    session.StartMs = Milliseconds(Clock::now() - start);
    session.TitleScreenBytes = terminal.Output().size();
    if (pressKeys) {
        // Down and back up over the menu lines, then over the projects of the chooser.
        for (int i = 0; i < Keystrokes; ++i)
            session.MenuKeys.push_back(
                BytesForKey(terminal, i % 2 == 0 ? "\033OB" : "\033OA", 7, i % 2 == 0 ? 9 : 8));
        const std::size_t before = terminal.Output().size();
        terminal.SendBytes("\033[19~");
        terminal.WaitForText("W\u00e4hlen Sie ein Projekt.");
        terminal.WaitUntil([] { return false; }, 100ms);
        session.ChooserScreenBytes = terminal.Output().size() - before;
        for (int i = 0; i < Keystrokes; ++i)
            session.ChooserKeys.push_back(
                BytesForKey(terminal, i % 2 == 0 ? "\033OB" : "\033OA", 20, i % 2 == 0 ? 4 : 3));
        terminal.SendBytes("\033");
        terminal.WaitUntil([&] { return TitleScreenDrawn(terminal); });
    }
    terminal.SendBytes("\033[21~");
    terminal.WaitForExit();
    return session;
}

double Average(const std::vector<std::size_t>& values) {
    double sum = 0;
    for (const std::size_t value : values) sum += static_cast<double>(value);
    return sum / static_cast<double>(values.size());
}

}  // namespace

int main() {
    const support::TempDirectory directory;
    support::WriteRecordFile(directory / "GANDELOR.DAT",
                             support::RecordBuilder().Projects(16).Rates({80}).Build());

    std::vector<double> gandelor;
    std::vector<double> reference;
    std::vector<double> ratios;
    Session keys;
    for (int run = 0; run < Starts; ++run) {
        reference.push_back(TrueRunMs());
        Session session = RunGandelor(directory.Path(), run == 0);
        gandelor.push_back(session.StartMs);
        ratios.push_back(gandelor.back() / reference.back());
        if (run == 0) keys = std::move(session);
    }
    namespace bench = gandelor::bench;
    const bench::Spread startRatio = bench::SpreadOf(ratios);
    std::printf(
        "start to a drawn title screen (min / median / max of %d starts): %s ms; /bin/true in a "
        "pseudo-terminal: %s ms; ratio %s (target: median <= %.0f)\n",
        Starts, bench::Text(bench::SpreadOf(gandelor)).c_str(),
        bench::Text(bench::SpreadOf(reference)).c_str(), bench::Text(startRatio, 1).c_str(),
        StartTargetRatio);

    const auto clear = static_cast<double>(ClearBytes());
    const double menu = Average(keys.MenuKeys);
    const double chooser = Average(keys.ChooserKeys);
    std::printf(
        "bytes for one keystroke: menu %.0f, project chooser %.0f; tput clear: %.0f; ratios %.1f "
        "and %.1f (target <= %.0f)\n",
        menu, chooser, clear, menu / clear, chooser / clear, KeystrokeTargetRatio);
    std::printf("whole screens: the first title screen %zu bytes, the chooser after F8 %zu bytes\n",
                keys.TitleScreenBytes, keys.ChooserScreenBytes);

    const bool keystrokesFit =
        menu / clear <= KeystrokeTargetRatio && chooser / clear <= KeystrokeTargetRatio;
    return startRatio.Median <= StartTargetRatio && keystrokesFit ? 0 : 1;
}
