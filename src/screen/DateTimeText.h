#pragma once
// Dates and times as the screens show them: no leading zeros, minutes always two digits.

#include <string>

#include "database/PackedStamp.h"

namespace gandelor {

std::string DateText(int day, int month, int year);  // 5.3.1996
std::string TimeText(int hour, int minute);          // 9:05
void WriteDate(int day, int month, int year);
void WriteTime(int hour, int minute);
// The date of a stamp as WriteDate writes it; no stamp (0) reads 0.0.1980.
std::string StampDateText(PackedStamp stamp);

}  // namespace gandelor
