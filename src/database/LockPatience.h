#pragma once
// How a program waits for the data file's lock while a short holder (a GANDELKO stamp, an archive
// run) has it: it tries again every turn, and gives up as Busy once the patience is used up.

#include <chrono>
#include <filesystem>
#include <functional>

namespace gandelor {

// A turn that passes as the thread sleeps.
void SleepFor(std::chrono::milliseconds time);

struct LockPatience {
    // A stamp takes milliseconds; holders started at once take turns for up to 30 seconds.
    std::chrono::milliseconds Turn{20};
    std::chrono::milliseconds BusyAfter{30'000};
    // How a turn passes. A program on a screen passes it as the screen's pause, so that it still
    // answers signals; tests pass it on a virtual clock.
    std::function<void(std::chrono::milliseconds)> Wait = SleepFor;
};

// The turns of one wait for the lock on `path`.
class LockTurns {
  public:
    LockTurns(const LockPatience& patience, const std::filesystem::path& path);

    // The next turn, after waiting for it or at once. Throws DataFileError: Busy once the
    // patience is used up.
    void Wait();
    void TakeAtOnce();

  private:
    const LockPatience& patience_;
    const std::filesystem::path& path_;
    std::chrono::milliseconds waited_{0};
};

}  // namespace gandelor
