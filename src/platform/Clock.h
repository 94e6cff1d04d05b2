#pragma once
// The date and time of day. A program on a back end reads them from it (Platform.h's Now), so
// that tests drive them; the back ends for the real machine, and the modes that run without a
// back end, read the machine's local clock here.

namespace gandelor::platform {

// Calendar date and wall-clock time as the PC clock reports them.
struct DateTime {
    int Year = 1980;
    int Month = 1;
    int Day = 1;
    int DayOfWeek = 0;  // 0 = Sunday
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Hundredths = 0;
};

// The machine's local time now; a leap second counts as the 59th.
DateTime LocalTime();

}  // namespace gandelor::platform
