/*
 * Reads the system clock once and splits that instant into local calendar fields, so date, time
 * and hundredths belong together.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <ctime>

namespace gandelor::platform {

DateTime LocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0. Division cuts off: 987,654,321 ns give 98
    // hundredths.
    return DateTime{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_wday,
                    local.tm_hour,
                    local.tm_min,
                    std::min(local.tm_sec, 59),
                    static_cast<int>(now.tv_nsec / 10'000'000)};
}

}  // namespace gandelor::platform
