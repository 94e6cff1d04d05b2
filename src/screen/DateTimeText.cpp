/*
 * Formats dates and times as text and writes them at the current cursor position. The Write
 * functions and StampDateText share the same two formatters, so a change to either shows in each
 * of them.
 */
#include "screen/DateTimeText.h"

#include "platform/Platform.h"

namespace gandelor {

std::string DateText(int day, int month, int year) {
    return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

std::string TimeText(int hour, int minute) {
    return std::to_string(hour) + (minute < 10 ? ":0" : ":") + std::to_string(minute);
}

void WriteDate(int day, int month, int year) {
    platform::Write(DateText(day, month, year));
}
void WriteTime(int hour, int minute) {
    platform::Write(TimeText(hour, minute));
}

std::string StampDateText(PackedStamp stamp) {
    const StampParts parts = UnpackStamp(stamp);
    return DateText(parts.Day, parts.Month, parts.Year);
}

}  // namespace gandelor
