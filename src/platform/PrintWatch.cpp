/*
 * Moves a job's bytes into a non-blocking descriptor while a second descriptor is watched in the
 * same poll(). WriteWatched writes until the kernel answers EAGAIN, then has WaitWatched sleep
 * until there is room, the stall time is over or the watch gives up, and tries again.
 */
#include "platform/PrintWatch.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gandelor::platform {

namespace {
using Clock = std::chrono::steady_clock;

// A device whose driver cannot be polled counts as always writable; it is tried again after
// this pause, not in a busy loop.
constexpr std::chrono::milliseconds RetryPause{50};

int MillisecondsUntil(Clock::time_point deadline) {
    // Rounded up, so that the last fraction of a millisecond is slept through and not spun away
    // with a timeout of 0. A deadline already past gives 0, because poll() takes a negative
    // timeout as no limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}
}  // namespace

Readiness WaitWatched(int descriptor, short events, std::chrono::milliseconds timeout,
                      const PrintWatch& watch) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // poll() skips a negative descriptor and reports nothing for it, so either entry may be
        // -1.
        pollfd ready[2] = {{descriptor, events, 0}, {watch.WakeDescriptor, POLLIN, 0}};
        const int count = poll(ready, 2, MillisecondsUntil(deadline));
        if (count < 0 && errno != EINTR) return Readiness::TimedOut;
        // The watch is asked first: a job to be abandoned ends even when the descriptor is ready
        // too. A wake-up that does not give up goes on waiting for the same deadline.
        if (ready[1].revents != 0 && watch.GiveUp()) return Readiness::GivenUp;
        if (ready[0].revents != 0) return Readiness::Ready;
        if (Clock::now() >= deadline) return Readiness::TimedOut;
    }
}

bool WriteWatched(int descriptor, std::string_view bytes, std::chrono::milliseconds stalled,
                  const PrintWatch& watch) {
    auto lastProgress = Clock::now();
    bool pollSaidReady = false;
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            lastProgress = Clock::now();
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written == 0 || errno != EAGAIN) return false;
        // Counted from the last byte taken, not from the start: with 10,000 ms, a byte taken after
        // 9 s gives the printer until 19 s.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            lastProgress + stalled - Clock::now());
        if (left.count() <= 0) return false;
        // The descriptor was called ready and yet took nothing, so polling it again would return
        // at once. This wait watches only the wake descriptor and times out, which clears the flag
        // for a real poll next time.
        const Readiness readiness = pollSaidReady
                                        ? WaitWatched(-1, 0, std::min(left, RetryPause), watch)
                                        : WaitWatched(descriptor, POLLOUT, left, watch);
        if (readiness == Readiness::GivenUp) return false;
        pollSaidReady = readiness == Readiness::Ready;
    }
    return true;
}

}  // namespace gandelor::platform
