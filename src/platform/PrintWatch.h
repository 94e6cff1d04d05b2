#pragma once
// A print job hands its bytes over without blocking: it waits in poll() for the printer and, at
// the same time, for the program's other business (a signal asking it to end), and a printer that
// takes nothing for too long has failed.

#include <chrono>
#include <functional>
#include <string_view>

namespace gandelor::platform {

// When `WakeDescriptor` becomes readable, `GiveUp` is asked whether the job is to be abandoned.
struct PrintWatch {
    int WakeDescriptor = -1;
    std::function<bool()> GiveUp = [] { return false; };
};

struct PrinterPatience {
    // A printer that takes no byte for so long has failed.
    std::chrono::milliseconds Stalled{10'000};
    // A print command that has the whole job is waited for so long to learn how it ended; one
    // that takes longer runs on by itself and counts as printing.
    std::chrono::milliseconds CommandEnding{1'000};
};

enum class Readiness { Ready, TimedOut, GivenUp };

// Waits up to `timeout` for `events` on `descriptor`, or only for the watch (descriptor -1).
Readiness WaitWatched(int descriptor, short events, std::chrono::milliseconds timeout,
                      const PrintWatch& watch);

// Writes all of `bytes` to a non-blocking descriptor. False when a write fails, when no byte has
// gone for `stalled`, or when the watch gives up.
bool WriteWatched(int descriptor, std::string_view bytes, std::chrono::milliseconds stalled,
                  const PrintWatch& watch);

}  // namespace gandelor::platform
