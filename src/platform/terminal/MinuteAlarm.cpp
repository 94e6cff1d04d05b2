#include "platform/terminal/MinuteAlarm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace gandelor::platform {

namespace {
void Set(int timer, const itimerspec& when, int flags) {
    if (timerfd_settime(timer, flags, &when, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "timerfd_settime");
}
}  // namespace

MinuteAlarm::MinuteAlarm() : timer_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (timer_ < 0) throw std::system_error(errno, std::generic_category(), "timerfd_create");
}

MinuteAlarm::~MinuteAlarm() {
    close(timer_);
}

// Local time differs from UTC by whole minutes, so its minutes turn with the epoch's. A clock
// that is set meanwhile fires the alarm too: the minute it was set for means nothing any more.
void MinuteAlarm::SetForNextMinute() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    itimerspec when{};
    when.it_value.tv_sec = (now.tv_sec / 60 + 1) * 60;
    Set(timer_, when, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
}

// Setting the timer anew also forgets an expiry not yet read.
void MinuteAlarm::Clear() {
    Set(timer_, itimerspec{}, 0);
}

}  // namespace gandelor::platform
