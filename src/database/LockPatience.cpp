/*
 * Counts the time spent on one lock wait in turns taken, not by a clock, and ends the wait with a
 * Busy error once the budget is gone.
 */
#include "database/LockPatience.h"

#include <string>
#include <thread>

#include "database/DataFileError.h"

namespace gandelor {

void SleepFor(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

// Both arguments are kept as references, so they must outlive this object.
LockTurns::LockTurns(const LockPatience& patience, const std::filesystem::path& path)
    : patience_(patience), path_(path) {}

void LockTurns::Wait() {
    TakeAtOnce();
    patience_.Wait(patience_.Turn);
}

void LockTurns::TakeAtOnce() {
    // With turns of 20 ms and a limit of 30 000 ms, 1500 turns pass and the next one throws.
    if (waited_ >= patience_.BusyAfter) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience_.BusyAfter);
        throw DataFileError(
            DataFileProblem::Busy, path_,
            "ist besetzt und wurde in " + std::to_string(seconds.count()) + " Sekunden nicht frei");
    }
    waited_ += patience_.Turn;
}

}  // namespace gandelor
