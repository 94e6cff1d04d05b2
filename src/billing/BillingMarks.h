#pragma once
// Billing marks: the state "billed" on the last entry of a billing block, which the report
// closes with a balance.

#include <cstdint>
#include <optional>

namespace gandelor {

// F7: marks the last entry of a chosen project that ended on or before a typed date.
void SetBillingMark();
// Shift-F7: removes the latest billing mark of a chosen project.
void DeleteBillingMark();
// After converting a part of the typed date: when it was no number, shows the format message
// below the date prompt at PosX/PosY and sets AbortFlag.
void CheckDatePart(const std::optional<std::int32_t>& part);

}  // namespace gandelor
