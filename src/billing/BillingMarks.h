#pragma once
// Billing marks: the state "billed" on the last entry of a billing block, which the report
// closes with a balance.

namespace gandelor {

// F7: marks the last entry of a chosen project that ended on or before a typed date.
void SetBillingMark();
// Shift-F7: removes the latest billing mark of a chosen project.
void DeleteBillingMark();

}  // namespace gandelor
