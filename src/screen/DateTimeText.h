#pragma once
// Dates and times as the screens show them: no leading zeros, minutes always two digits.

#include <string>

namespace gandelor {

std::string DateText(int day, int month, int year);  // 5.3.1996
std::string TimeText(int hour, int minute);          // 9:05
void WriteDate(int day, int month, int year);
void WriteTime(int hour, int minute);

}  // namespace gandelor
